/*
 * Gathers the current chart, the NOTAM filter's area and the stored bulletin path into a briefing
 * document, prints it and discards it. PrintNotamBriefing leaves the checks to MakeNotamBriefing,
 * so a null result is its one sign that there is nothing to print.
 */
#include "notam_ui/notam_print.h"

#include <memory>

#include "airspace/airspace.h"
#include "airspace/airspace_document.h"
#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "foundation/paths.h"
#include "messages/message.h"
#include "notam_ui/notam_briefing_document.h"
#include "notam/notam_filter.h"
#include "notam/string_ids.h"

FNOTAMBriefingDocument* MakeNotamBriefing(FAirspace* airspace) {
  (void)airspace;  // the document reads the chart's airspace itself
  const FChart* chart = FAirspace::CurrentChart();
  FChartManager* manager = CurrentChartManager();
  if (!chart || !manager) return nullptr;
  // The filter's area; the whole chart while the "Chart" switch is set.
  FGridRect area = GetNotamCoordLimitsRect();
  if (area.IsUndefined()) area = chart->GetGridRect();
  // A chart with no stored bulletin gives an empty source here, and the briefing is still made.
  CString source = manager->ReadChartString("NOTAMSource", CString());
  source.MakeLower();
  const CString title = FMessage::WithArgument(kIdsNotamBriefingTitle, PathGetTitle(source)).GetText();
  return new FNOTAMBriefingDocument(area, title);
}

void PrintNotamBriefing(FAirspace* airspace) {
  // Takes over the ownership that MakeNotamBriefing hands out, so the document is freed once Print
  // returns.
  const std::unique_ptr<FNOTAMBriefingDocument> briefing(MakeNotamBriefing(airspace));
  if (briefing) briefing->Print();
}
