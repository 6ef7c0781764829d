// The engine analysis report of FEngineNoise.
#include <algorithm>
#include <vector>

#include "analysis/engine_noise.h"
#include "analysis/report_cells.h"
#include "analysis/string_ids.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "flight/string_ids.h"
#include "foundation/digit_picture.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "foundation/time_of_day.h"
#include "messages/col_str.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/work_progress.h"

namespace {

// Headings and rows take the same pictures, so a column changed here changes in both and stays in
// line.
constexpr char kNumberPicture[] = "000000";
constexpr char kTimePicture[] = "00:00:00";
constexpr char kMedianPicture[] = "222220";
constexpr char kNoisePicture[] = "22220";

CString TimeText(LONG seconds) { return FTime::FromSeconds(seconds).GetString(kTimePicture); }

}  // namespace

CString FEngineNoise::GetRunHeading() {
  // The range cell spans two number pictures and a space, just as GetRunLines joins the first and
  // last fix of a run.
  return TableLine({HeadingCell(kIdsRange, "000000 000000"), HeadingCell(kIdsTime, kTimePicture), HeadingCell(kIdsDuration, kTimePicture),
                HeadingCell(kIdsMedian, kMedianPicture)});
}

CString FEngineNoise::GetFixHeading() {
  return TableLine({HeadingCell(kIdsFix, kNumberPicture), HeadingCell(kIdsTime, kTimePicture), HeadingCell(kIdsNoise, kNoisePicture)});
}

int FEngineNoise::GetReportWidth() const {
  return std::max(GetRunHeading().GetLength(), GetFixHeading().GetLength());
}

FStringList FEngineNoise::GetRunLines(int threshold, int leastFixes, int leastSeconds) const {
  FStringList lines;
  // The runs are searched afresh for the given threshold, so the lines need not match the stored
  // runs_. Each run holds at least one fix, as MedianInRange requires.
  for (const FIndexRange& run : FindRuns(threshold, leastFixes, leastSeconds)) {
    // The time shown for a run is that of its first fix.
    const FFixCursor first(flight_, static_cast<LONG>(run.GetLow()));
    lines.AddTail(TableLine({FormatByPicture(run.GetLow(), kNumberPicture) + " " + FormatByPicture(run.GetHigh(), kNumberPicture),
                         first.GetTime().GetString(kTimePicture), TimeText(GetRunSeconds({run})),
                         FormatByPicture(MedianInRange(run), kMedianPicture)}));
  }
  return lines;
}

void FEngineNoise::Report(FWorkProgress& progress) const {
  FRunLog* application = GetRunLog();
  // Without a run log nothing is written and the progress is never begun.
  if (!application) return;
  const int width = GetReportWidth();
  const FStringMap statistics = GetStatistics();
  FStringList block;
  // Each line a part of its own and "\n"; an empty part keeps an empty line.
  const auto line = [&block](const CString& text) {
    block.AddTail(text);
    block.AddTail("\n");
  };
  line(FMessage::FromId(kIdsEngineAnalysisTitle).GetText());
  line(flight_ ? flight_->GetFileName() : CString());
  const std::vector<std::vector<const char*>> groups = {
      {"median", "maximum"}, {"background", "launch", "landing"}, {"threshold", "auto", "sample", "persistence"},
      {"starts", "duration"}};
  for (const auto& group : groups) {
    line(CString());
    for (const char* key : group) line(statistics.GetLabelledValue(key));
  }
  // The width the block took sizes the closing heading; the table width stands in when it is not
  // positive.
  const int used = application->WriteReportBlock(&block, width);

  // The levels must have been worked out by now: FindRuns would take a background of -1 for the
  // automatic threshold.
  for (int threshold : {background_, GetActiveThreshold()}) {
    application->WriteReportLine(GetRunHeading());
    const FStringList runs = GetRunLines(threshold, sample_, persistence_);
    application->WriteReportLines(&runs, 0);
  }
  application->WriteReportLine(GetFixHeading());

  // Begin and End stand outside the test for a flight, so they stay paired without one. The total
  // is the number of values, while the steps count fixes.
  progress.Begin(kIdsLoggingAnalysis, GetCount());
  FStringList fixes;
  if (flight_) {
    FFixCursor cursor(flight_, 1);
    // A flight without fixes leaves the cursor unpositioned, and the loop body is then never
    // entered.
    for (BOOL on = !cursor.IsUnpositioned(); on; on = cursor.Next()) {
      progress.Step(1);
      const LONG number = cursor.GetRecordNumber();
      // The star follows the stored runs_ that Analyse or a load left, not the lines just written
      // above.
      const bool inRun = std::any_of(runs_.begin(), runs_.end(), [&](const FIndexRange& run) {
        return run.Contains(static_cast<DWORD>(number));
      });
      // Fix numbers start at 1 and values at 0; a fix beyond the values shows 0.
      fixes.AddTail(TableLine({FormatByPicture(number, kNumberPicture), cursor.GetTime().GetString(kTimePicture),
                           FormatByPicture(GetValue(number - 1), kNoisePicture) + (inRun ? "*" : "")}));
    }
  }
  application->WriteReportLines(&fixes, 0);
  progress.End();
  application->WriteReportHeading(FMessage::FromId(kIdsEndOfEngineReport).GetText(), used > 0 ? used : width);
}
