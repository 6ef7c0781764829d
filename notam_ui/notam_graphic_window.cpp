/*
 * Shows the list's current NOTAM in a child window laid over a form's placeholder. WM_PAINT leads
 * to Paint, which fills the background, has an FNOTAMGraphic made for the client size, copies it
 * across and lays the hide marks over it. The list is read afresh at each paint, so it must
 * outlive the window.
 */
#include "notam_ui/notam_graphic_window.h"

#include <cmath>

#include "foundation/pointer_list.h"
#include "foundation/rect.h"
#include "graphics/plus_context.h"
#include "graphics/rect_plus_drawing.h"
#include "notam/notam_entity.h"
#include "notam_ui/notam_graphic.h"
#include "platform/win/system_metrics.h"
#include "ui/paint_dc.h"

namespace {

constexpr LONG kGridWidth = 2;
constexpr LONG kGridSpacing = 8;

}  // namespace

int FNOTAMGraphicWindow::Create(int placeholderId, CWnd* parent, const FPointerList* list) {
  if (!parent) return 0;
  list_ = list;
  RECT rect{};
  // With no such control the rectangle stays empty and the window is still created, with no size.
  if (CWnd* placeholder = parent->GetDlgItem(placeholderId)) {
    placeholder->GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates, but a child is placed in its parent's client
    // coordinates.
    parent->ScreenToClient(&rect);
    // Its border and text would show through the picture.
    placeholder->ShowWindow(SW_HIDE);
  }
  return FWindow::Create("GRAPHIC", WS_CHILD | WS_VISIBLE, rect, parent, static_cast<UINT>(placeholderId), 0);
}

void FNOTAMGraphicWindow::Paint(CDC* dc, const FRect& client) const {
  if (!dc) return;
  dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  auto* notam = list_ && list_->HasCurrent() ? dynamic_cast<FNotamEntity*>(list_->GetCurrent()) : nullptr;
  if (!notam) return;
  const FPoint size = client.Size();
  FNOTAMGraphic graphic;
  // A picture that fails leaves the plain background, and the marks below are still drawn.
  if (graphic.Create(FRect(0, 0, size.x, size.y), notam, FNOTAMGraphic::kWindowFlags, FNOTAMGraphic::kWindowOption))
    graphic.DrawAt(dc, FPoint(client.left, client.top), 0, 0);
  if (notam->IsProtected()) return;
  BOOL byPilot = FALSE, filtered = FALSE;
  const FDWORDList& reasons = notam->GetHideReasons();
  // Any reason other than the pilot's counts as the filter's. Both can be set, and then both marks
  // are drawn.
  for (int i = 0; i < static_cast<int>(reasons.GetCount()); ++i)
    (reasons.GetValueAt(i) == FNotamEntity::kHiddenByPilot ? byPilot : filtered) = TRUE;
  FPlusContext plus;
  plus.PushPenColour(kMarkColour);
  plus.PushBrushColour(kMarkColour);
  plus.PushAlpha(kMarkAlpha);
  plus.PushStyle(kGridWidth, kGridSpacing);
  if (filtered) GridPlus(client, dc, &plus);
  if (byPilot) {
    // An odd width rounds up: 101 pixels give a half of 51.
    const LONG half = static_cast<LONG>(std::lround(size.x / 2.0));
    FillPlus(FRect(client.left, client.top, client.left + half, client.bottom), dc, &plus);
  }
}

LRESULT FNOTAMGraphicWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    FPaintDC dc(this);
    RECT client;
    CWnd::GetClientRect(&client);
    Paint(&dc, FRect(client));
    return 0;
  }
  return FWindow::WindowProc(message, wParam, lParam);
}
