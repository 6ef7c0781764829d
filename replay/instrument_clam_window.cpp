/*
 * Hosts one instrument set inside a collapsible section and keeps it on the document's current
 * flight. The flight is looked up at each call and never stored, so a change of current flight
 * shows at the next SetTime.
 */
#include "replay/instrument_clam_window.h"

#include "flight_ui/active_flight_document.h"
#include "flight/fix_cursor.h"
#include "flight/flight_document.h"
#include "flight/flight_list.h"
#include "foundation/reporting.h"
#include "replay/instrument_look.h"

int FInstrumentClamWindow::Create(UINT id, CWnd* parent, const RECT& rect) {
  if (!FClamWindow::Create(id, parent, rect)) return 0;
  // Tells a failed fix window, which is reported here, from the other failures, which only return
  // 0.
  BOOL fixWindowFailed = FALSE;
  if (!instruments_.Create(GetContent(), fixWindowFailed)) {
    if (fixWindowFailed) ReportSystem("InstrClamWnd:Crte:E001", CString());
    return 0;
  }
  // The section can be sized only once its instruments exist.
  FitToContents();
  return 1;
}

void FInstrumentClamWindow::SetTime(const FTime& time) {
  const FFlightDocument* document = GetFlightDocument();
  CFlight* flight = document ? document->GetCurrentFlight() : nullptr;
  instruments_.SetFix(flight ? FFixCursor(flight, time) : FFixCursor());
}

LRESULT FInstrumentClamWindow::OnChildChanged(WPARAM wParam, LPARAM lParam) {
  // Anything but a flight label click belongs to the base.
  if (wParam != 0 || lParam != kFlightLabelClick) return FClamWindow::OnChildChanged(wParam, lParam);
  const FFlightDocument* document = GetFlightDocument();
  FFlightList* flights = document ? document->GetFlightList() : nullptr;
  if (flights) flights->NextFlight();
  return 0;
}
