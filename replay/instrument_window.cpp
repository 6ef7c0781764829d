/*
 * Shared base of the instruments: it makes the window with its two readings, holds the flight by
 * handle and answers WM_GET_CURRENT_FLIGHT with it. CreateWithReadings derives the whole layout
 * from the sample text in the numbers font.
 */
#include "replay/instrument_window.h"

#include "foundation/rect.h"
#include "foundation/string_list.h"
#include "graphics/rect_drawing.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "replay/instrument_look.h"
#include "replay/string_ids.h"
#include "ui/paint_dc.h"

void FInstrumentWindow::GetReadingLines(FStringList& lines) {
  // A reading without a window gives no line.
  if (first_.m_hWnd) lines.Append(first_.GetReadingLine());
  if (second_.m_hWnd) lines.Append(second_.GetReadingLine());
}

void FInstrumentWindow::SetFlight(CFlight* flight) {
  flight_ = FlightHandle(flight);
  // The flight may be set before the window exists; then there is nothing to repaint.
  if (m_hWnd) Invalidate(TRUE);
}

FRect FInstrumentWindow::GetReadingArea() const {
  FRect area(GetClientRect());
  area.Inflate(-2);
  return area;
}

int FInstrumentWindow::CreateWithReadings(UINT id, CWnd* parent, const RECT& rect, UINT wordId, BOOL stacked,
                                          const FReadingDescription& first, const FReadingDescription& second) {
  const CString name = StrTitleCase(StrLoad(kIdsPanel) + " " + StrLoad(wordId), CString(), CString());
  // Clipping the children keeps the background fill in WM_PAINT off the readings.
  if (!FWindow::Create(name, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id, 0)) return 0;
  const SIZE size = InstrumentTextExtent(this, FindInstrumentFont(this, kInstrumentNumbersFont), kReadingSample);
  if (size.cx == 0) return 0;
  const FRect area = GetReadingArea();
  const FRect firstRect(area.right - size.cx, area.top, area.right, area.top + size.cy);
  FRect secondRect = firstRect;
  if (stacked) {
    secondRect.top = firstRect.bottom;
    secondRect.bottom = firstRect.bottom + size.cy;
  } else {
    secondRect.right = firstRect.left;
    // With an area from 2 to 198 and a sample 80 wide, the first reading spans 118 to 198 and the
    // second 38 to 118. A sample 120 wide would start the second at -42, so it is held at 2.
    secondRect.left = std::max(area.left, firstRect.left - size.cx);
  }
  if (!first_.Create(first.id, first.descriptor, first.unitsKey, first.picture, this, firstRect)) return 0;
  if (!second_.Create(second.id, second.descriptor, second.unitsKey, second.picture, this, secondRect)) return 0;
  // The 4 is the margin of 2 above and below: two stacked rows of 20 end at 42, and 42 - 2 + 4
  // gives 44.
  SetHeight(secondRect.bottom - area.top + 4);
  return 1;
}

LRESULT FInstrumentWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GET_CURRENT_FLIGHT:
      return reinterpret_cast<LRESULT>(GetFlight());
    case WM_PAINT: {
      FPaintDC dc(this);
      PaintRect(FRect(GetClientRect()), &dc, kInstrumentBackground);
      return 0;
    }
    default:
      return FContainerWindow::WindowProc(message, wParam, lParam);
  }
}
