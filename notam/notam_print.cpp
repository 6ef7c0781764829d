/*
 * Builds and prints the NOTAM briefing of the current chart. Printing goes through the making of
 * the briefing, which gives null without an open document, a current chart or a chart manager, and
 * then nothing is printed.
 */
#include "notam/notam_print.h"

#include <memory>

#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "charts/flight_chart_manager.h"
#include "messages/message.h"
#include "notam/notam_briefing_document.h"
#include "notam/notam_filter.h"
#include "notam/string_ids.h"
#include "foundation/paths.h"

FNOTAMBriefingDocument* MakeNotamBriefing(FAirspace* airspace) {
  (void)airspace;  // the document reads the chart's airspace itself
  FSkorvelanDoc* document = GetSkorvelanDoc();
  FChart* chart = document ? document->GetCurrentChart() : nullptr;
  FFlightChartManager* manager = document ? document->GetChartManager() : nullptr;
  if (!chart || !manager) return nullptr;
  // The filter's area; the whole chart while the "Chart" switch is set.
  FGridRect area = GetNotamCoordLimitsRect();
  if (area.IsUndefined()) area = chart->GetGridRect();
  CString source = manager->ReadChartString("NOTAMSource", CString());
  source.MakeLower();
  const CString title = FMessage::WithArgument(kIdsNotamBriefingTitle, PathGetTitle(source)).GetText();
  // The caller owns the new briefing; PrintNotamBriefing holds it in a unique_ptr, so it is
  // deleted after Print returns.
  return new FNOTAMBriefingDocument(area, title);
}

void PrintNotamBriefing(FAirspace* airspace) {
  const std::unique_ptr<FNOTAMBriefingDocument> briefing(MakeNotamBriefing(airspace));
  if (briefing) briefing->Print();
}
