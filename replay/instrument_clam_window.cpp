#include "replay/instrument_clam_window.h"

#include "app/skorvelan_doc.h"
#include "flight/fix_cursor.h"
#include "flight/flight_list.h"
#include "foundation/reporting.h"

namespace {

constexpr LPARAM kFlightLabelClick = 132;

}  // namespace

int FInstrumentClamWindow::Create(UINT id, CWnd* parent, const RECT& rect) {
  if (!FClamWindow::Create(id, parent, rect)) return 0;
  FContainerWindow& content = GetContent();
  const FRect area(0, 0, content.GetClientWidth(), 1);
  const std::array<UINT, 4> ids = {FPanelAltimeterWnd::kId, FPanelPerformanceWnd::kId, FPanelAirspeedWnd::kId,
                                    FPanelFixWnd::kId};
  const auto instruments = Instruments();
  for (size_t i = 0; i < ids.size(); ++i) {
    if (!instruments[i]->Create(ids[i], &content, area)) {
      if (instruments[i] == &fix_) ReportSystem("InstrClamWnd:Crte:E001", CString());
      return 0;
    }
    content.AddVertical(instruments[i]);
  }
  FitToContents();
  return 1;
}

void FInstrumentClamWindow::SetTime(const FTime& time) {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  CFlight* flight = document ? document->GetCurrentFlight() : nullptr;
  const FFixCursor cursor = flight ? FFixCursor(flight, time) : FFixCursor();
  for (FInstrumentWindow* instrument : Instruments()) instrument->SetFix(cursor);
}

void FInstrumentClamWindow::GetReadingLines(FStringList& lines) {
  for (FInstrumentWindow* instrument : Instruments()) instrument->GetReadingLines(lines);
}

LRESULT FInstrumentClamWindow::OnChildChanged(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0 || lParam != kFlightLabelClick) return FClamWindow::OnChildChanged(wParam, lParam);
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  FFlightList* flights = document ? document->GetFlightList() : nullptr;
  if (flights) flights->NextFlight();
  return 0;
}
