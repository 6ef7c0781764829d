/*
 * Paints a point as two lines of text in a static control. SetPoint stores the point and forces a
 * repaint; WindowProc answers WM_PAINT with Paint, which fills the background and has
 * SplitCoordinateText cut each coordinate into a letter and a rest for opposite sides of the box.
 */
#include "ui/geopoint_window.h"

#include "foundation/rect.h"
#include "geo/geo_coordinate.h"
#include "graphics/rect_drawing.h"
#include "graphics/rect_text.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "ui/paint_dc.h"

void SplitCoordinateText(char axis, double value, CString& letter, CString& rest) {
  CString text = FGeoCoordinate(axis, value).Format();
  text.Replace("\xC2\xB0", "\xC2\xB0 ");
  letter = text.Left(1);
  // The split relies on Format putting the sense letter first.
  rest = text.Mid(1);
}

BOOL FGeopointWindow::SubclassItem(UINT id, CWnd* dialog, const FGeoPoint& point) {
  if (!FStatic::SubclassItem(id, dialog, 0)) return FALSE;
  SetPoint(point);
  return TRUE;
}

void FGeopointWindow::SetPoint(const FGeoPoint& point) {
  point_ = point;
  // Without a window the point is only stored, and a later paint shows it.
  if (m_hWnd) ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void FGeopointWindow::Paint(CDC* dc) {
  RECT client;
  GetClientRect(&client);
  FRect rect(client);
  PaintRect(rect, dc, GetSysColor(COLOR_BTNFACE));
  // The background is already filled, so clearing the point also wipes the old text.
  if (point_.IsUndefined()) return;
  rect.left += 4;
  rect.right -= 4;
  const HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ oldFont = font ? ::SelectObject(dc->GetSafeHdc(), font) : nullptr;
  CString letter, rest;
  SplitCoordinateText('N', point_.GetLatitude(), letter, rest);
  DrawTextIn(rect, dc, letter, 0, static_cast<COLORREF>(-1), kSideLeft | kSideTop, 0);
  DrawTextIn(rect, dc, rest, 0, static_cast<COLORREF>(-1), kSideRight | kSideTop, 0);
  SplitCoordinateText('E', point_.GetLongitude(), letter, rest);
  DrawTextIn(rect, dc, letter, 0, static_cast<COLORREF>(-1), kSideLeft | kSideBottom, 0);
  DrawTextIn(rect, dc, rest, 0, static_cast<COLORREF>(-1), kSideRight | kSideBottom, 0);
  // The font belongs to the control, so the DC must not keep it selected.
  if (oldFont) ::SelectObject(dc->GetSafeHdc(), oldFont);
}

LRESULT FGeopointWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    FPaintDC dc(this);
    Paint(&dc);
    // Returning here keeps the base from painting its own text over the box.
    return 0;
  }
  return FStatic::WindowProc(message, wParam, lParam);
}
