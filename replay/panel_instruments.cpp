/*
 * Turns a fix cursor into the values of the altimeter, performance and airspeed instruments. Each
 * Create describes two readings to CreateWithReadings, and each SetFix passes on the flight and
 * then sets first_ and second_, so the order of the descriptions decides which value lands in
 * which reading. The altimeter also draws a flight label and a thermal symbol of its own, in
 * rectangles its Create derives from the finished readings.
 */
#include "replay/panel_instruments.h"

#include <algorithm>

#include "analysis/performance.h"
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_result.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight_ui/flight_colours.h"
#include "foundation/index_range.h"
#include "geo/heading.h"
#include "graphics/rect_drawing.h"
#include "messages/private_messages.h"
#include "platform/gdi/cdc.h"
#include "platform/win/painting.h"
#include "replay/instrument_look.h"
#include "replay/string_ids.h"
#include "tasks_ui/active_task.h"
#include "ui/paint_dc.h"

namespace {

// Units keys: the units definitions' lists.
constexpr UINT kHeightUnits = 10080;
constexpr UINT kVarioUnits = 10081;
constexpr UINT kIndicatedSpeedUnits = 10082;
constexpr UINT kTaskDistanceUnits = 10085;
constexpr UINT kAverageSpeedUnits = 10086;
constexpr int kWithAltitudeOffset = 1;

}  // namespace

int FPanelAltimeterWnd::Create(UINT id, CWnd* parent, const RECT& rect) {
  if (!CreateWithReadings(id, parent, rect, kIdsAltimeter, TRUE, {120, "Altitude,ALT", kHeightUnits, "99990"},
                          {121, "Variometer,VARIO", kVarioUnits, "90.0"}))
    return 0;
  const FRect area = GetReadingArea();
  const FRect altitude = first_.GetRectInParent();
  const LONG line = InstrumentTextExtent(this, FindInstrumentFont(this, kInstrumentTextFont), "Wg").cy;
  // Label and box share the space left of the altitude. With the area starting at 2 and the
  // altitude at 120, the label spans 2 to 83 and the box 93 to 118, a gap of 10. If the altitude
  // starts at 30, the label's right edge is held at 2 and the label is empty.
  labelRect_ = FRect(area.left, area.top, std::max(area.left, altitude.left - 37), area.top + line + 4);
  resultBox_ = FRect(altitude.left - 27, area.top, altitude.left - 2, area.top + 25);
  return 1;
}

void FPanelAltimeterWnd::SetFix(const FFixCursor& cursor) {
  CFlight* flight = cursor.GetFlight();
  SetFlight(flight);
  first_.SetValue(cursor.GetAltitude(kWithAltitudeOffset));
  second_.SetValue(cursor.GetVario());
  const FThermalAnalysesList* analyses = flight ? flight->GetThermalAnalysesList() : nullptr;
  // The list, its first entry or the expected type may be missing; each case gives null and so no
  // result.
  const auto* analysis = analyses ? dynamic_cast<const FThermalAnalysis*>(analyses->GetAtOrNull(0)) : nullptr;
  // A cursor on no fix is not looked up, and its result is null.
  const FThermalResult* result =
      analysis && !cursor.IsUnpositioned() ? analysis->FindResultAtFix(static_cast<DWORD>(cursor.GetRecordNumber()))
                                           : nullptr;
  if (result == result_) return;
  result_ = result;
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void FPanelAltimeterWnd::Paint(CDC* dc) {
  PaintRect(FRect(GetClientRect()), dc, kInstrumentBackground);
  if (CFlight* flight = GetFlight()) {
    CFont* small = FindInstrumentFont(this, kInstrumentTextFont);
    CFont* old = small ? dc->SelectObject(small) : nullptr;
    // Without the small font only the label is left out; the box below is painted anyway.
    if (small) DrawFlightColoured(*flight, dc, flight->GetGliderIdentifier(FALSE), labelRect_, 0);
    if (old) dc->SelectObject(old);
  }
  // The copy is shrunk in steps and resultBox_ stays as it is: the background fills 25 by 25, the
  // grid 23 by 23 and the symbol 19 by 19.
  FRect box = resultBox_;
  PaintRect(box, dc, kReadingBackground);
  box.Inflate(-1);
  DrawRectGrid(box, dc, kReadingBackground, kInstrumentBackground, 4, 2, 1);
  box.Inflate(-2);
  const FIndexRange* range = result_ ? &result_->GetRange() : nullptr;
  // A range with 0 at either end draws no symbol, which leaves the bare grid.
  if (range && range->GetLow() != 0 && range->GetHigh() != 0) result_->DrawSymbolShape(dc, box, TRUE, 4);
}

LRESULT FPanelAltimeterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      FPaintDC dc(this);
      Paint(&dc);
      return 0;
    }
    case WM_LBUTTONUP: {
      // The base handles the click first, and its result is returned whether or not the label was
      // hit.
      const LRESULT result = FInstrumentWindow::WindowProc(message, wParam, lParam);
      // Mouse coordinates are signed and can be negative while the mouse is captured: 65534 must
      // be read as -2, not as a point far to the right.
      const FPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      if (labelRect_.Contains(point)) PostParentMessage(WM_CHILD_CHANGED, 0, kFlightLabelClick);
      return result;
    }
    default:
      return FInstrumentWindow::WindowProc(message, wParam, lParam);
  }
}

int FPanelPerformanceWnd::Create(UINT id, CWnd* parent, const RECT& rect) {
  return CreateWithReadings(id, parent, rect, kIdsPerformance, FALSE,
                            {123, "Task Distance,TASK", kTaskDistanceUnits, "99990.0"},
                            {124, "Task Speed,", kAverageSpeedUnits, "990.0"});
}

void FPanelPerformanceWnd::SetFix(const FFixCursor& cursor) {
  CFlight* flight = cursor.GetFlight();
  SetFlight(flight);
  const FPerformance* performance = flight ? flight->GetPerformance() : nullptr;
  // Raised to 0 before the cast, because -1 would become 4294967295 as a DWORD.
  const DWORD fix = static_cast<DWORD>(std::max<LONG>(cursor.GetRecordNumber(), 0));
  // The task is asked for at each call, so the same fix can give other values once the current
  // task has changed.
  const FTask* task = GetCurrentTask();
  first_.SetValue(performance ? performance->GetDistanceAtFix(fix, task) : 0);
  second_.SetValue(performance ? performance->GetSpeedAtFix(fix, task) : 0);
}

int FPanelAirspeedWnd::Create(UINT id, CWnd* parent, const RECT& rect) {
  // The track has units key 0, so its value is shown unconverted and without a unit.
  return CreateWithReadings(id, parent, rect, kIdsAirspeed, FALSE, {130, "Airspeed,ASI", kIndicatedSpeedUnits, "990.0"},
                            {129, "Track,TRK", 0, "990"});
}

void FPanelAirspeedWnd::SetFix(const FFixCursor& cursor) {
  SetFlight(cursor.GetFlight());
  first_.SetValue(cursor.GetCirclingSpeed());
  // The raw track goes through FHeading, and the reading gets the heading's value.
  second_.SetValue(FHeading(cursor.GetTrack(), 0, CString(), CString()).GetValue());
}
