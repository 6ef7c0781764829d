/*
 * Builds the four instruments in one container, then hands each fix and each request for reading
 * lines to them in that same order. Create pairs its ids with Instruments() by index, so both
 * lists must keep the same order.
 */
#include "replay/instrument_set.h"

#include "foundation/string_list.h"
#include "ui/container_window.h"

BOOL FInstrumentSet::Create(FContainerWindow& container, BOOL& fixWindowFailed) {
  fixWindowFailed = FALSE;
  const FRect area(0, 0, container.GetClientWidth(), 1);
  const std::array<UINT, 4> ids = {FPanelAltimeterWnd::kId, FPanelPerformanceWnd::kId, FPanelAirspeedWnd::kId,
                                    FPanelFixWnd::kId};
  const auto instruments = Instruments();
  for (size_t i = 0; i < ids.size(); ++i) {
    if (!instruments[i]->Create(ids[i], &container, area)) {
      fixWindowFailed = instruments[i] == &fix;
      return FALSE;
    }
    // Added after Create, which has replaced the provisional height of 1.
    container.AddVertical(instruments[i]);
  }
  return TRUE;
}

void FInstrumentSet::SetFix(const FFixCursor& cursor) {
  for (FInstrumentWindow* instrument : Instruments()) instrument->SetFix(cursor);
}

void FInstrumentSet::GetReadingLines(FStringList& lines) {
  for (FInstrumentWindow* instrument : Instruments()) instrument->GetReadingLines(lines);
}
