// The Flight Performance Report: a heading block, the table of task points, a closing line.
#include <vector>

#include "analysis/performance.h"
#include "analysis/string_ids.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/string_ids.h"
#include "foundation/import_status.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "geo/string_ids.h"
#include "messages/col_str.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "storage/string_ids.h"
#include "tasks/string_ids.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"
#include "ui/string_ids.h"

namespace {

constexpr int kPerformanceReportWidth = 112;

// The widths fix the table's layout: 5, 9, 13, 8, 7 and 15 characters with a blank between make
// columns starting at 0, 6, 16, 30, 39 and 47, 62 characters in all. The rows from each position's
// Report have to keep to the same columns.
CString PerformanceColumnHeadings() {
  const std::vector<CString> cells = {ColStrMakeString(StrLoad(kIdsLegWord), 5, '-'),
                                      ColStrMakeString(StrLoad(kIdsLabelWord), 9, '-'),
                                      ColStrMakeString(StrLoad(kIdsLengthLabel) + " (km)", 13, '-'),
                                      ColStrMakeString(StrLoad(kIdsTime), 8, '-'),
                                      ColStrMakeString(StrLoad(kIdsFix), 7, '-'),
                                      ColStrMakeString(StrLoad(kIdsAchievementWord), 15, '-')};
  return FMessage::WithArgumentList(kIdsThirtyCells, cells, 0).GetText();
}

}  // namespace

// Gathers the report line by line in a local status object and writes it at the end. Without a
// flight or a task it returns before producing anything.
void FPerformance::WriteReport(const FTask* task) const {
  if (!flight_ || !task) return;
  FImportStatus status(CString(), 0);
  const CString title = StrLoad(kIdsPerformanceReportTitle);
  const auto line = [&status](const CString& text) { status.AddReportLine(FImportStatus::kBlockLine, text); };
  const auto labelled = [&line](UINT label, const CString& value) { line(StrLabelledFromId(label, value, true)); };
  const CString notAvailable = StrLoad(kIdsNotAvailable);
  status.AddReportLine(FImportStatus::kBlockStart, title);
  line("\n");
  labelled(kIdsFlightNoun, flight_->GetFilePath());
  labelled(kIdsIgcHeaderDate, flight_->GetDate().FormatDayMonthYear('/'));
  line("\n");
  // An unnamed task gives an empty value instead of a bare pair of quotes.
  labelled(kIdsIgcRecordTask, task->GetName().IsEmpty() ? CString() : "'" + task->GetName() + "'");
  labelled(kIdsLengthLabel, task->FormatDistance());
  line("\n");
  const bool complete = IsComplete();
  // The distance is given even for an incomplete task, while time and speed then read as not
  // available.
  labelled(kIdsDistanceWord, TaskDistanceText(achievedDistance_));
  labelled(kIdsTime, complete ? elapsedTime_.GetString(CString()) : notAvailable);
  labelled(kIdsSpeedWord, complete ? AverageSpeedText(GetSpeed()) : notAvailable);
  line("\n");
  // Three outcomes: a complete task keeps the not available text, an incomplete one shows where
  // its last achieved point was, and one with no achieved point shows an empty value.
  CString outlanding = notAvailable;
  if (!complete) {
    // The fix of the last point of the leading achieved run: the partial point's, the
    // attempt's last fix, when it ended short.
    const int last = GetLastAchievedIndex();
    // Zero stands for no fix, so it must not reach the cursor below.
    const DWORD fix = last >= 0 ? GetAchievedFix(last) : 0;
    outlanding = fix ? FFixCursor(flight_, static_cast<LONG>(fix)).GetGeoPoint().Format() : CString();
  }
  labelled(kIdsOutlandingWord, outlanding);
  status.AddReportLine(FImportStatus::kPlainLine, PerformanceColumnHeadings());
  FStringList rows;
  // Empty slots are skipped. The positions append to a string list, which is then copied in the
  // same order into the report, between the headings and the closing line.
  for (const auto& position : positions_)
    if (position) position->Report(&rows, task);
  for (POSITION at = rows.GetHeadPosition(); at;) status.AddReportLine(FImportStatus::kPlainLine, rows.GetNext(at));
  status.AddReportLine(FImportStatus::kClosingHeading, FMessage::WithArgument(kIdsEndOfReport, title).GetText());
  status.WriteReport(kPerformanceReportWidth);
}
