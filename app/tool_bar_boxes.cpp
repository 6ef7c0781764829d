/*
 * Paints the tool bar's scale and active-layer boxes from the active map document's current state.
 * On WM_PAINT the base box holds the paint DC and calls Paint, which first has BeforePaint refresh
 * the text and then asks GetTextRect for its place; that call also draws the background. Nothing
 * is cached besides the text, so a box shows a change only when it is repainted.
 */
#include "app/tool_bar_boxes.h"

#include <algorithm>

#include "charts/chart.h"
#include "foundation/item.h"
#include "map/map_document.h"
#include "map/oro_window.h"
#include "platform/gdi/cdc.h"
#include "platform/win/system_metrics.h"
#include "shell/main_frame.h"
#include "ui/paint_dc.h"

namespace {

// The active-layer box's light grey, palette-relative in the original colour (0x02E0E0E0).
constexpr COLORREF kShownLayerGrey = RGB(0xE0, 0xE0, 0xE0);

// The main map window's scale as its chart writes it; empty without a chart or a transform.
CString ScaleTextOf(const ROroDocument& doc, const ROroWindow& window) {
  const FChart* chart = doc.GetCurrentChart();
  const ROroTransform* transform = window.GetMapTransform();
  return chart && transform ? chart->GetScaleText(transform->GetScale()) : CString();
}

}  // namespace

LRESULT FToolBarBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return FTextControl::WindowProc(message, wParam, lParam);
  FPaintDC dc(this);
  // GetTextRect receives no DC, so the pointer is lent to it for the length of Paint and cleared
  // before dc goes out of scope.
  paintDC_ = &dc;
  Paint(&dc);
  paintDC_ = nullptr;
  return 0;
}

// When Paint is called directly with another DC, paintDC_ is null and the text goes over the whole
// client area with no background.
FRect FToolBarBox::GetTextRect(const FRect& client) { return paintDC_ ? DrawBackground(paintDC_, client) : client; }

void FScaleWindow::BeforePaint() {
  const ROroDocument* doc = GetActiveMapDocument();
  const ROroWindow* window = doc ? doc->GetMainMapWindow() : nullptr;
  text_ = window ? ScaleTextOf(*doc, *window) : CString();
}

FRect FScaleWindow::DrawBackground(CDC* dc, const FRect& client) {
  dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  ROroDocument* doc = GetActiveMapDocument();
  if (!FMainFrame::IsReady() || !doc || doc->IsBackdropMode(kBackdropAuto, FALSE)) return client;
  const LONG side = std::min(client.right - client.left, client.bottom - client.top);
  const LONG top = client.top + (client.bottom - client.top - side) / 2;
  // For a client area of 100 by 20 the square is 0 to 20, its icon is drawn from 2 to 18, and the
  // text gets 20 to 98.
  FRect square(client.left, top, client.left + side, top + side);
  const FRect text(square.right, client.top, client.right - 2, client.bottom);
  square.Inflate(-2, -2);
  if (FItem* mode = doc->GetBackdropModes().FindById(doc->GetBackdropMode(FALSE))) mode->Draw(dc, square, 0);
  return text;
}

void FToolbarInspect::BeforePaint() {
  ROroDocument* doc = GetActiveMapDocument();
  // Without a ready frame or a document the previous text stays.
  if (FMainFrame::IsReady() && doc) text_ = doc->GetLayerFlags().GetNameById(doc->GetActiveLayer());
}

FRect FToolbarInspect::DrawBackground(CDC* dc, const FRect& client) {
  ROroDocument* doc = GetActiveMapDocument();
  COLORREF colour = GetSysColor(COLOR_BTNFACE);
  if (FMainFrame::IsReady() && doc && !doc->IsLayerHidden(doc->GetActiveLayer())) colour = kShownLayerGrey;
  dc->FillSolidRect(&client, colour);
  return client;
}
