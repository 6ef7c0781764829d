// ROroBitmap: creating a map picture off the screen and drawing its layers into it.
#include "map/map_bitmap.h"

#include "charts/chart.h"
#include "foundation/nested_csv_list.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "geo/geo_describers.h"
#include "graphics/device_contexts.h"
#include "graphics/oro_context.h"
#include "map/map_document.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "platform/mfc/win_app.h"

ROroBitmap::ROroBitmap(const FChart* chart) : chart_(chart) {}

ROroBitmap::~ROroBitmap() = default;

ROroLayer* ROroBitmap::AddLayer(ROroLayer* layer) {
  // A null layer is not added but is still handed back, so the caller gets its own argument in
  // either case.
  if (layer) layers_.AddLayer(layer);
  return layer;
}

// The scale is stored before anything can fail and the transform is replaced last, so when the
// bitmap cannot be made the new scale stands beside whatever transform was there before.
BOOL ROroBitmap::Create(const FRect& pixels, double metresPerPixel, const FDecPoint& centre, const FScale& scale) {
  scale_ = scale;
  {
    FClientDC main(AfxGetMainWnd());
    if (!FBitmap::Create(&main, pixels)) return FALSE;
  }
  const ROroDocument* document = GetActiveMapDocument();
  if (document) {
    // The option holds a nested list whose first element names the colour scheme: "(briefing),1"
    // gives "briefing". Without a document the fill is skipped altogether.
    const FNestedCSVList styles(FStringOption("MAP LAYER STYLES", "Backdrop", CString()).GetValue(), FALSE, TRUE);
    const COLORREF colour = document->GetBackdropColour(styles.GetAt(0), kBackgroundSublayer, 0);
    FBitmapDC dc(this, FRect());
    const FRect whole = GetRect();
    dc.FillSolidRect(&whole, colour);
  }
  // For 200 by 150 pixels at 100 metres per pixel about (10000, 7500), the grid rectangle is 20000
  // by 15000 metres with its west edge at 0.
  const FGridRect grid(FDecRect::FromPixels(GetRect(), centre, metresPerPixel, 0));
  // The constructor's chart wins over the document's current one; with neither, the transform is
  // given a null chart.
  const FChart* chart = chart_ ? chart_ : (document ? document->GetCurrentChart() : nullptr);
  transform_ = std::make_unique<ROroTransform>(grid, GetRect(), chart, 0.0);
  return TRUE;
}

BOOL ROroBitmap::CanDraw(const char* site) const {
  // The transform exists only after a successful Create, so a picture not yet created is passed
  // over silently, while one that has since lost its bitmap is reported.
  if (!transform_) return FALSE;
  if (m_hObject) return TRUE;
  const ROroDocument* document = GetActiveMapDocument();
  const CString transform = StrDescribeMapTransformFields(*transform_, document ? &document->GetMapScales() : nullptr);
  ReportLogic(site, StrJoin(chart_ ? chart_->Describe() : StrDescribeNull(),
                            const_cast<ROroTransform&>(*transform_).Dump(transform), Describe()));
  return FALSE;
}

void ROroBitmap::DrawLayers(const ROroContext* source) {
  // CanDraw runs first, so a lost bitmap is reported even when the source is null.
  if (!CanDraw("MapBmp:DrwLyrs1:E001") || !source) return;
  FClientDC main(AfxGetMainWnd());
  FBitmapDC dc(&main, this, FRect());
  ROroContext context(*source, transform_.get(), &dc, nullptr);
  const FRect rect = GetRect();
  // A null item marks the end of the list. The selections need a loop of their own, or a later
  // layer's features would cover an earlier layer's selection.
  for (int i = 0; ROroLayer* layer = static_cast<ROroLayer*>(layers_.GetItemAt(i)); ++i) layer->DrawFeatures(&context, rect);
  for (int i = 0; ROroLayer* layer = static_cast<ROroLayer*>(layers_.GetItemAt(i)); ++i) layer->DrawSelection(&context, rect);
}

void ROroBitmap::DrawLayersWithFlags(DWORD contextFlags, DWORD graphicsFlags) {
  if (!CanDraw("MapBmp:DrwLyrs2:E001")) return;
  FClientDC main(AfxGetMainWnd());
  FBitmapDC dc(&main, this, FRect());
  ROroContext context(&dc, transform_.get(), 0);
  context.PushFlags(contextFlags);
  context.SetAlternativeScale(scale_);
  context.GetPlusContext().PushFlags(graphicsFlags);
  const FRect rect = GetRect();
  for (int i = 0; ROroLayer* layer = static_cast<ROroLayer*>(layers_.GetItemAt(i)); ++i) {
    // Each layer is prepared just before its own features are drawn; DrawLayers never prepares, so
    // its layers must be ready already.
    layer->Prepare(&context);
    layer->DrawFeatures(&context, rect);
  }
  for (int i = 0; ROroLayer* layer = static_cast<ROroLayer*>(layers_.GetItemAt(i)); ++i) layer->DrawSelection(&context, rect);
}
