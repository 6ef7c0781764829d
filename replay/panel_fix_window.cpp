/*
 * Shows the number and position of one fix, painting them itself instead of using the two reading
 * windows of its base. SetFix copies the fix out of the cursor, so Paint works from the copy and
 * needs no cursor. The flight goes to the base, which holds it by handle, and serves here only to
 * choose the text colour.
 */
#include "replay/panel_fix_window.h"

#include <algorithm>

#include "flight/fix_cursor.h"
#include "flight/flight_list.h"
#include "foundation/colour.h"
#include "foundation/decimal.h"
#include "foundation/rect.h"
#include "geo/geo_coordinate.h"
#include "graphics/rect_drawing.h"
#include "graphics/rect_text.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc/client_dc.h"
#include "replay/instrument_look.h"
#include "replay/string_ids.h"
#include "ui/paint_dc.h"

int FPanelFixWnd::Create(UINT id, CWnd* parent, const RECT& rect) {
  if (!FWindow::Create(StrTitleCase(StrLoad(kIdsFix), CString(), CString()), WS_CHILD | WS_VISIBLE, rect, parent,
                       id, 0))
    return 0;
  CFont* large = FindInstrumentFont(this, kInstrumentNumbersFont);
  if (!large) return 0;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(large);
  const SIZE size = dc.GetTextExtent(kReadingSample);
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(&metrics);
  dc.SelectObject(old);
  // Two rows without the spacing the font asks for between lines: text 24 high with an external
  // leading of 1 gives 47, plus the frame.
  SetHeight(2 * size.cy - metrics.tmExternalLeading + GetFrameHeight());
  return 1;
}

void FPanelFixWnd::SetFix(const FFixCursor& cursor) {
  // This invalidates the window before fix_ is replaced. That order does no harm, since
  // invalidating only marks the window and WM_PAINT comes later, when the new fix is in place.
  SetFlight(cursor.GetFlight());
  fix_ = FFlightFix(cursor);
}

void FPanelFixWnd::Paint(CDC* dc) {
  FRect rect(GetClientRect());
  PaintRect(rect, dc, kInstrumentBackground);
  rect.Inflate(-2);
  PaintRect(rect, dc, kReadingBackground);
  CFont* large = FindInstrumentFont(this, kInstrumentNumbersFont);
  CFont* small = FindInstrumentFont(this, kInstrumentTextFont);
  if (!large || !small) return;
  const COLORREF colour = InstrumentTextColour(GetFlight());
  rect.left += 2;
  rect.right -= 2;
  CFont* old = dc->SelectObject(small);
  DrawTextIn(rect, dc, GetText(), colour, kNoColour, kSideLeft | kSideTop, 0);
  // Record number 0 draws no number; the coordinates are drawn all the same.
  if (fix_.GetRecordNumber() != 0) {
    const CString number = FDecimal::FromInt(fix_.GetRecordNumber(), 0, CString(), "9999999990").GetString("9999999990");
    DrawTextIn(rect, dc, number, colour, kNoColour, kSideLeft | kSideBottom, 0);
  }
  dc->SelectObject(large);
  FRect column = rect;
  // The column is as wide as the sample coordinate but never starts left of the area. In an area
  // from 4 to 196, a sample 150 wide starts at 46 and one 250 wide at 4.
  column.left = std::max(rect.left, rect.right - dc->GetTextExtent(kCoordinateSample).cx);
  FGeoPoint position = fix_.GetPosition();
  // An undefined position is shown as 0, so the coordinate formatting gets a number in either
  // case.
  const double latitude = position.IsUndefined() ? 0 : position.GetLatitude();
  const double longitude = position.IsUndefined() ? 0 : position.GetLongitude();
  const CString north = FGeoCoordinate('N', latitude).Format();
  const CString east = FGeoCoordinate('E', longitude).Format();
  // The first character of each coordinate is drawn small at the column's left and the rest large
  // at its right. Both small characters are drawn in one go to save font changes.
  DrawTextIn(column, dc, north.Mid(1), colour, kNoColour, kSideRight | kSideTop, 0);
  dc->SelectObject(small);
  DrawTextIn(column, dc, north.Left(1), colour, kNoColour, kSideLeft | kSideTop, 0);
  DrawTextIn(column, dc, east.Left(1), colour, kNoColour, kSideLeft | kSideBottom, 0);
  dc->SelectObject(large);
  DrawTextIn(column, dc, east.Mid(1), colour, kNoColour, kSideRight | kSideBottom, 0);
  dc->SelectObject(old);
}

LRESULT FPanelFixWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    FPaintDC dc(this);
    Paint(&dc);
    return 0;
  }
  // Other messages, such as the question for the current flight, are left to the base.
  return FInstrumentWindow::WindowProc(message, wParam, lParam);
}
