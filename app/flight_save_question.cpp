/*
 * Puts the yes/no question only when the flight describes a change; an empty description gives
 * false without asking.
 */
#include "app/flight_save_question.h"

#include "flight/flight.h"
#include "flight/string_ids.h"
#include "messages/report_sink.h"

bool AskToSaveFlightChanges(const CFlight& flight, FReportSink& reports) {
  const CString changes = flight.DescribeChanges();
  return !changes.IsEmpty() && reports.AskYesNo(kIdsFlightChangedQuestion, {flight.GetFileName(), changes});
}
