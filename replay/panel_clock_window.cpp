/*
 * Keeps a date and a time and shows them as the panel clock. SetTime stores both, and Paint and
 * GetReadingLine only format what is stored, so a new time shows once the caller repaints. The
 * current flight is not kept: SetTime asks the document for it to get the date, and Paint asks
 * again for the text colour.
 */
#include "replay/panel_clock_window.h"

#include "flight_ui/active_flight_document.h"
#include "flight/flight.h"
#include "flight/flight_document.h"
#include "foundation/colour.h"
#include "foundation/rect.h"
#include "graphics/rect_drawing.h"
#include "graphics/rect_text.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "platform/gdi/cdc.h"
#include "replay/instrument_look.h"
#include "replay/string_ids.h"
#include "ui/paint_dc.h"

namespace {

CFlight* CurrentFlight() {
  const FFlightDocument* document = GetFlightDocument();
  return document ? document->GetCurrentFlight() : nullptr;
}

}  // namespace

// Until the first SetTime the clock stands at today's date and 0 s.
FPanelClockWindow::FPanelClockWindow() : date_(FToday()), time_(0, 0, CString(), kDurationPicture) {}

int FPanelClockWindow::Create(UINT id, CWnd* parent, const RECT& rect) {
  if (!FWindow::Create(StrTitleCase(StrLoad(kIdsClock), CString(), CString()), WS_CHILD | WS_VISIBLE | WS_BORDER,
                       rect, parent, id, 0))
    return 0;
  const SIZE size = InstrumentTextExtent(this, FindInstrumentFont(this, kInstrumentNumbersFont), kReadingSample);
  if (size.cy == 0) return 0;
  // Of the 10, Paint takes 4 above and 4 below the reading background, so text 24 high gets a
  // background of 26 in a client of 34.
  SetHeight(size.cy + 10 + GetFrameHeight());
  return 1;
}

void FPanelClockWindow::SetTime(const FTime& time) {
  const CFlight* flight = CurrentFlight();
  date_ = flight ? flight->GetDate() : FDate(FToday());
  // An undefined time is replaced here, so the formatting never meets one.
  time_ = time.IsDefined() ? time : FTime(0, 0, CString(), kDurationPicture);
}

CString FPanelClockWindow::GetDateText(const char* separator) const {
  return date_.GetDayText(FALSE) + separator + date_.GetMonthText(FALSE) + separator + date_.GetShortYearText();
}

CString FPanelClockWindow::GetReadingLine() const { return GetText() + "," + GetDateText("/") + "," + GetTimeText(); }

void FPanelClockWindow::Paint(CDC* dc) {
  FRect rect(GetClientRect());
  PaintRect(rect, dc, kInstrumentBackground);
  rect.Inflate(-24, -4);
  PaintRect(rect, dc, kReadingBackground);
  CFont* large = FindInstrumentFont(this, kInstrumentNumbersFont);
  CFont* small = FindInstrumentFont(this, kInstrumentTextFont);
  // Without both fonts only the backgrounds are painted; leaving here, before any font is
  // selected, means there is nothing to put back.
  if (!large || !small) return;
  const COLORREF colour = InstrumentTextColour(CurrentFlight());
  rect.Inflate(-2, 0);
  CFont* old = dc->SelectObject(small);
  DrawTextIn(rect, dc, StrLoad(kIdsUtc), colour, kNoColour, kSideLeft | kSideTop, 0);
  DrawTextIn(rect, dc, GetDateText("-"), colour, kNoColour, kSideLeft | kSideBottom, 0);
  dc->SelectObject(large);
  DrawTextIn(rect, dc, GetTimeText(), colour, kNoColour, kSideRight, 0);
  // The dc gets its first font back, as a borrowed font should not stay selected when the dc is
  // released.
  dc->SelectObject(old);
}

LRESULT FPanelClockWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    FPaintDC dc(this);
    Paint(&dc);
    return 0;
  }
  return FWindow::WindowProc(message, wParam, lParam);
}
