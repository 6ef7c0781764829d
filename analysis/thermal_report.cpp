// The thermal analysis report: the options in force, then a line per summary and per result
// under a 13-column heading.
#include <vector>

#include "analysis/report_cells.h"
#include "analysis/result_summary.h"
#include "analysis/string_ids.h"
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_result.h"
#include "analysis/wind_vector.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "flight/string_ids.h"
#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/rounded_division.h"
#include "foundation/string_list.h"
#include "foundation/time_of_day.h"
#include "geo/vector.h"
#include "messages/col_str.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"
#include "messages/work_progress.h"
#include "storage/string_ids.h"
#include "tasks/string_ids.h"

namespace {

constexpr char kThermalRangeSample[] = "000000 000000";
constexpr char kThermalTypeSample[] = "---";
constexpr char kThermalTimePicture[] = "00:00:00";
constexpr char kThermalHeightPicture[] = "22220";
constexpr char kThermalRatePicture[] = "220.0";
constexpr char kThermalWindSample[] = "220.0/000 (0000)";
constexpr char kThermalDistanceSample[] = "2220.0 (000.0)";
constexpr char kThermalThresholdPicture[] = "990.099999";
// Handed to SafeDivide together with the metres and seconds of every rate cell.
constexpr double kThermalRateLimit = 1000000;
// Metres per second in one km/h, so dividing a speed by it converts: 25 m/s prints as 90.0.
constexpr double kThermalKmh = 0.2777777777777778;

// A duration goes through the clock type, so 3725 seconds come out as 01:02:05.
CString ThermalTimeCell(LONG seconds) { return FTime::FromSeconds(seconds).GetString(kThermalTimePicture); }

// Pads on the right up to the sample's length: the type letter C under "---" becomes C and two
// spaces. Longer text comes back uncut and would push the later columns out of line, so a sample
// must be at least as long as its texts.
CString ThermalFitted(const CString& text, const char* sample) {
  CString cell = text;
  while (cell.GetLength() < static_cast<int>(CString(sample).GetLength())) cell += ' ';
  return cell;
}

// Kilometres and km/h in parentheses; the speed blank when undefined, the whole cell when the
// distance is.
CString ThermalDistanceCell(const FThermalResult& result, int distanceCode, int speedCode) {
  // MakeValue hands over a new object on each call, and the smart pointers free both on every
  // return path.
  const std::unique_ptr<FDecimal> distance(result.MakeValue(distanceCode));
  const std::unique_ptr<FDecimal> speed(result.MakeValue(speedCode));
  if (!distance || distance->GetState() == kValueUndefined) return BlankCell(kThermalDistanceSample);
  // A state that is neither 0 nor undefined still prints, as a distance of 0. A defined 12500 m
  // prints as 12.5.
  const CString km = FormatByPicture(distance->GetState() == 0 ? distance->GetValue() / 1000 : 0, "2220.0");
  // The blank stands for the parentheses too, so both branches are equally wide. Together with the
  // kilometres and the space they must add up to kThermalDistanceSample, 6 + 1 + 7 = 14
  // characters.
  const CString kmh = speed && speed->GetState() == 0 ? "(" + FormatByPicture(speed->GetValue() / kThermalKmh, "000.0") + ")"
                                                      : BlankCell("(000.0)");
  return km + " " + kmh;
}

}  // namespace

// The thirteen cells must stay in the order in which GetReportLine fills them, and each takes the
// same sample or picture as the value below it. The rate and duration words come twice, first for
// the whole result and then for its core.
CString FThermalResult::GetReportHeading() {
  return TableLine({HeadingCell(kIdsRange, kThermalRangeSample), HeadingCell(kIdsTypeWord, kThermalTypeSample),
                    HeadingCell(kIdsTime, kThermalTimePicture), HeadingCell(kIdsDuration, kThermalTimePicture),
                    HeadingCell(kIdsHeightShort, kThermalHeightPicture), HeadingCell(kIdsGainWord, kThermalHeightPicture),
                    HeadingCell(kIdsRateWord, kThermalRatePicture), HeadingCell(kIdsCoreWord, kThermalHeightPicture),
                    HeadingCell(kIdsRateWord, kThermalRatePicture), HeadingCell(kIdsDuration, kThermalTimePicture),
                    HeadingCell(kIdsWind, kThermalWindSample), HeadingCell(kIdsIgcRecordTask, kThermalDistanceSample),
                    HeadingCell(kIdsAdjustedWord, kThermalDistanceSample)});
}

// Measured on a heading built for the purpose, so it follows any change of the samples.
int FThermalResult::GetReportWidth() { return GetReportHeading().GetLength(); }

void FThermalResult::WriteReportHeading() {
  if (FRunLog* application = GetRunLog()) application->WriteReportLine(GetReportHeading());
}

// Builds one table row from the range's altitudes, the figures of MakeValue and the stored core
// figures. What can't be worked out becomes a zero or a blank of the column's width, so the cells
// after it keep their place.
CString FThermalResult::GetReportLine() const {
  const FFlightRange range(range_.GetLow(), range_.GetHigh(), flight_);
  const std::unique_ptr<FDecimal> gainValue(MakeValue(kResultColumnGain));
  const double gain = gainValue ? gainValue->GetValue() : 0;
  const FTime duration = GetTime(kResultColumnDuration);
  const LONG seconds = duration.IsDefined() ? duration.GetSeconds() : 0;
  const FTime start = GetTime(kResultColumnStartTime);
  // The core seconds are -1 for kinds without a core and 0 for a climb that has none yet. Only a
  // value above 0 fills the four core cells: gain, rate, duration and wind.
  const bool core = coreSeconds_ > 0;
  const auto rate = [](double metres, double time) {
    // No height gives a rate of 0 before any division, so 0 metres over 0 seconds never reaches
    // SafeDivide. 300 m in 150 s gives 2.0.
    return FormatByPicture(metres == 0 ? 0 : SafeDivide(metres, time, kThermalRateLimit), kThermalRatePicture);
  };
  FWindVector wind(GetWindVector());
  return TableLine(
      {FormatByPicture(range_.GetLow(), kFixPicture) + " " + FormatByPicture(range_.GetHigh(), kFixPicture),
       ThermalFitted(CString(GetTypeLetter()), kThermalTypeSample),
       start.IsDefined() ? start.GetString(kThermalTimePicture) : BlankCell(kThermalTimePicture), ThermalTimeCell(seconds),
       FormatByPicture(range.GetStartAltitude(1), kThermalHeightPicture), FormatByPicture(gain, kThermalHeightPicture),
       rate(gain, seconds), core ? FormatByPicture(coreGain_, kThermalHeightPicture) : BlankCell(kThermalHeightPicture),
       core ? rate(coreGain_, coreSeconds_) : BlankCell(kThermalRatePicture),
       core ? ThermalTimeCell(static_cast<LONG>(coreSeconds_)) : BlankCell(kThermalTimePicture),
       core ? wind.GetText() + " (" + FormatByPicture(coreSeconds_, "0000") + ")" : BlankCell(kThermalWindSample),
       ThermalDistanceCell(*this, kResultColumnDistance, kResultColumnSpeed),
       ThermalDistanceCell(*this, kResultColumnAirDistance, kResultColumnAirSpeed)});
}

void FThermalResult::Trace() const {
  if (FRunLog* application = GetRunLog()) application->WriteReportLine(GetReportLine());
}

// Writes the title and options as one block, then the heading and the rows straight to the run
// log. Without a run log it returns before progress.Begin, so Begin and End stay paired.
void FThermalAnalysis::WriteReport(FWorkProgress& progress) const {
  FRunLog* application = GetRunLog();
  if (!application) return;
  // One step for each leg summary and each result. The flight and task summaries are written
  // without a step and so are left out of the total; a new traced list has to be added here as
  // well.
  progress.Begin(kIdsReportingThermals, GetLegSummaryCount() + GetResultCount());
  // Without results no column heading is written either, so the block gets width 0.
  const int width = results_.empty() ? 0 : FThermalResult::GetReportWidth();
  FStringList block;
  // The line break is an entry of its own in the block, so an empty text makes a blank line.
  const auto line = [&block](const CString& text) {
    block.AddTail(text);
    block.AddTail("\n");
  };
  line(FMessage::FromId(kIdsThermalAnalysisTitle).GetText());
  line(flight_ ? flight_->GetFileName() : CString());
  line(CString());
  line(StrLabelledNumber(StrLoad(kIdsCriteriaLabel), criterion_, false));
  // The flags the climbs were analysed with, whether or not the key is written.
  line(StrLabelled(StrLoad(kIdsFlagsLabel), StrHex(flags_), true));
  line(CString());
  struct Option {
    UINT label;
    double value;
  };
  // Criterion 1 reports the P1 and P2 groups with the V thresholds, any other value the P3 and P4
  // groups with the T thresholds. The period must come first in its group, because the loop below
  // prints entry 0 as a whole number and the rest as decimals.
  const std::vector<std::vector<Option>> groups =
      criterion_ == 1 ? std::vector<std::vector<Option>>{{{kIdsP1Label, double(p1_)}, {kIdsV1Label, v1_}, {kIdsV2Label, v2_}, {kIdsV3Label, v3_}},
                                                         {{kIdsP2Label, double(p2_)}, {kIdsV4Label, v4_}, {kIdsV5Label, v5_}, {kIdsV6Label, v6_}}}
                      : std::vector<std::vector<Option>>{{{kIdsP3Label, double(p3_)}, {kIdsT1Label, t1_}, {kIdsT2Label, t2_}, {kIdsT3Label, t3_}},
                                                         {{kIdsP4Label, double(p4_)}, {kIdsT4Label, t4_}, {kIdsT5Label, t5_}, {kIdsT6Label, t6_}}};
  for (const auto& group : groups) {
    // The period a whole number of seconds, the thresholds by their picture.
    line(StrLabelledNumber(StrLoad(group[0].label), static_cast<int>(group[0].value), false));
    for (size_t k = 1; k < group.size(); ++k)
      line(StrLabelledDecimal(StrLoad(group[k].label), group[k].value, kThermalThresholdPicture, false));
    line(CString());
  }
  // The returned number is kept for the closing heading, which is written after all the rows.
  const int used = application->WriteReportBlock(&block, width);
  if (!results_.empty()) FThermalResult::WriteReportHeading();
  // These two summaries may be absent. The entries of the leg and result lists are used without a
  // check, so those lists must hold no null.
  if (flightSummary_) flightSummary_->Trace();
  if (taskSummary_) taskSummary_->Trace();
  for (const auto& leg : legSummaries_) {
    leg->Trace();
    progress.Step(1);
  }
  for (const auto& result : results_) {
    result->Trace();
    progress.Step(1);
  }
  application->WriteReportHeading(FMessage::FromId(kIdsEndOfThermalReport).GetText(), used);
  progress.End();
}
