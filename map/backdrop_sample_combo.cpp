/*
 * Paints one combo sample from the active map document's colours: a sea fill, the land shape with
 * a coast rim, then optional text. DrawValues reduces a whole style to its part 0 and hands that
 * to DrawSample, which does the painting. The text colours come from the "photo" scheme whichever
 * scheme is shown.
 */
#include "map/backdrop_sample_combo.h"

#include "foundation/csv_list.h"
#include "foundation/reporting.h"
#include "graphics/font_list.h"
#include "graphics/rect_text.h"
#include "graphics/silhouette_set.h"
#include "map/layer_profile.h"
#include "map/map_document.h"
#include "map/string_ids.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/gdi/cdc.h"

namespace {

constexpr DWORD kCentred = 16;
constexpr int kShadowOffset = 1;

BOOL ListHolds(const CString& list, const char* word) { return FCSVList(list, TRUE).Contains(word, TRUE); }

}  // namespace

CString FBkdropSampleCombo::GetScheme() const { return FLayerProfile::GetPart(style_, 0); }

void FBkdropSampleCombo::DrawValues(CDC* dc, const FRect& sample, const CString& style, const CString& filter) const {
  DrawSample(dc, sample, FLayerProfile::GetPart(style, 0), filter);
}

void FBkdropSampleCombo::DrawSample(CDC* dc, const FRect& sample, const CString& scheme, const CString& filter) const {
  ROroDocument* document = GetActiveMapDocument();
  if (!dc || !document) return;
  const COLORREF sea = document->GetBackdropColour(scheme, kSeaSublayer, 0);
  const COLORREF land = document->GetBackdropColour(scheme, kLandSublayer, 0);
  COLORREF coast = document->GetBackdropColour(scheme, kCoastSublayer, 1);
  // Photographs carry their own coast line unless the filter asks for one.
  if (scheme == CString("photo") && !ListHolds(filter, "coast")) coast = land;
  dc->FillSolidRect(&sample, sea);

  const FSilhouetteSet* shape = document->GetSilhouetteSet(kLandShape);
  // The sea is already filled here, so a missing shape leaves a plain sea box rather than an
  // unpainted one.
  if (!shape) {
    ReportLogic("BkdrpSmplCmbo:DrwSmpl:E001", StrTraceHex(static_cast<DWORD>(kLandShape)));
    return;
  }
  const FPoint centre((sample.left + sample.right) / 2, (sample.top + sample.bottom) / 2);
  // The shape is drawn twice, coast first and land over it 2 smaller, which leaves the rim. A
  // sample 24 high asks for 20; if Draw returns 20, the land goes in at 18.
  const int drawn = shape->Draw(dc, centre, (sample.bottom - sample.top) - 4, coast);
  shape->Draw(dc, centre, drawn - 2, land);

  if (filter.IsEmpty() || !ListHolds(filter, "text")) return;
  const COLORREF text = document->GetBackdropColour("photo", kTownTextSublayer, 0);
  const COLORREF shadow = document->GetBackdropColour("photo", kTownTextSublayer, 1);
  CFont* font = FFontFinder(&document->GetMapFonts()).FindByHeight(kTextSize);
  if (!font) {
    ReportLogic("BkdrpSmplCmbo:DrwSmpl:E002", StrTraceInt(static_cast<int>(kTextSize)));
    return;
  }
  // The DC gets its previous font back after the text, so the caller finds it as it was.
  CFont* old = dc->SelectObject(font);
  DrawTextIn(sample, dc, StrLoad(kIdsPlaceNames), text, shadow, kCentred, kShadowOffset);
  dc->SelectObject(old);
}
