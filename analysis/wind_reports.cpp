// The wind reports: the estimate and average tables with their summaries, and the lines of the
// radius search.
#include <algorithm>
#include <vector>

#include "analysis/report_cells.h"
#include "analysis/string_ids.h"
#include "analysis/structure_array.h"
#include "analysis/track_analysis.h"
#include "analysis/wind_average.h"
#include "analysis/wind_average_list.h"
#include "analysis/wind_estimate.h"
#include "analysis/wind_estimate_list.h"
#include "foundation/integer_list.h"
#include "foundation/string_list.h"
#include "messages/labelled_text.h"
#include "messages/plural.h"
#include "messages/run_log.h"
#include "messages/work_progress.h"

namespace {

// Headings and cells share these pictures, so a column keeps one width in both; change a picture
// here and not at one of its uses.
constexpr char kCorrelationPicture[] = "20.000";
constexpr char kWeightPicture[] = "222220.0";
// Its width has to match the text of a wind, which joins a speed in the picture "220.0" and a
// direction in "000" with a slash.
constexpr char kWindPicture[] = "220.0/000";

// -1.0 marks a radius or correlation that was never worked out.
CString RadiusCell(double radius) { return radius == -1.0 ? MissingCell(kRadiusPicture) : NumberCell(radius, kRadiusPicture); }

// Both ends belong to the range, so rows 10 to 30 are 21 rows.
LONG RowsOf(const FIntegerRange& range) { return range.GetHighInt() - range.GetLowInt() + 1; }

void Write(const CString& line) {
  // Without a run log the line is dropped silently, so reports may be requested with no log open.
  if (FRunLog* application = GetRunLog()) application->WriteReportLine(line);
}

}  // namespace

// The cells here and in FWindEstimate::GetReportLine must keep the same order and widths. Where a
// heading spans several values, as with the two counts and the three radii, its picture includes
// the spaces between them.
CString MakeWindEstimateHeading() {
  return TableLine({HeadingCell("fix", kFixPicture), HeadingCell("counts", "22220 22220"),
                    HeadingCell("durn", kCountPicture), HeadingCell("turn", "220.00"),
                    HeadingCell("c(s)", kCorrelationPicture), HeadingCell("c(a)", kCorrelationPicture),
                    HeadingCell("c(o)", kCorrelationPicture), HeadingCell("radius", "222220 222220 222220"), "ASZ",
                    HeadingCell("weight", kWeightPicture), "wind"});
}

CString MakeWindAverageHeading() {
  return TableLine({HeadingCell(kIdsRange, "000000 000000"), HeadingCell(kIdsWeight, kWeightPicture),
                    HeadingCell(kIdsWind, kWindPicture), HeadingCell(kIdsBoundary, kFixPicture)});
}

CString MakeWindCalculationHeading() {
  return TableLine({HeadingCell("start", kFixPicture), HeadingCell("count", kCountPicture),
                    HeadingCell("r(stbl)", kRadiusPicture), HeadingCell("c(stbl)", kCorrelationPicture),
                    HeadingCell("r(try)", kRadiusPicture), HeadingCell("c(try)", kCorrelationPicture)});
}

// The width is measured from the finished heading, so it follows when a column is added or
// widened.
int FWindEstimate::GetReportWidth() { return MakeWindEstimateHeading().GetLength(); }

void FWindEstimate::WriteReportHeading() { Write(MakeWindEstimateHeading()); }

CString FWindEstimate::GetReportLine() const {
  const FStructureArray* analysis = GetAnalysisArray();
  // The turn is read from the owner's analysis array, so without an owner, or with the array
  // empty, a missing-value cell takes its place.
  const bool turned = analysis && analysis->GetRowCount() > 0;
  // The letters stand in the order of the heading "ASZ": direction, speed, calm. A calm estimate
  // with neither of the others shows "NNY". The first operand is a CString so that the plus signs
  // join text.
  const CString letters = CString(flags_ & kWindDirectionFound ? "Y" : "N") + (flags_ & kWindSpeedFound ? "Y" : "N") +
                          (flags_ & kWindCalm ? "Y" : "N");
  return TableLine({NumberCell(static_cast<double>(GetFixRange().GetLow()), kFixPicture),
                    NumberCell(RowsOf(GetRowRange()), kCountPicture) + " " + NumberCell(RowsOf(circleRange_), kCountPicture),
                    NumberCell(duration_, kCountPicture),
                    turned ? NumberCell(GetTurn(), "220.00") : MissingCell("220.00"),
                    NumberCell(speedCorrelation_, kCorrelationPicture), NumberCell(angleCorrelation_, kCorrelationPicture),
                    firstAngleCorrelation_ <= -1.0 ? MissingCell(kCorrelationPicture)
                                                   : NumberCell(firstAngleCorrelation_, kCorrelationPicture),
                    RadiusCell(spanRadius_) + " " + RadiusCell(meanRadius_) + " " + RadiusCell(bestRadius_), letters,
                    NumberCell(GetWeight(0), kWeightPicture), GetText()});
}

void FWindEstimate::Trace(int, INT_PTR) { Write(GetReportLine()); }

int FWindAverage::GetReportWidth() { return MakeWindAverageHeading().GetLength(); }

void FWindAverage::WriteReportHeading() { Write(MakeWindAverageHeading()); }

// A negative boundary stands for none and leaves the cell blank but at full width, so the line
// stays as long as the others.
CString FWindAverage::GetReportLine(LONG boundary) const {
  const FIndexRange fixes = GetFixRange();
  return TableLine({NumberCell(static_cast<double>(fixes.GetLow()), kFixPicture) + " " +
                        NumberCell(static_cast<double>(fixes.GetHigh()), kFixPicture),
                    NumberCell(totalWeight_, kWeightPicture), GetText(),
                    boundary < 0 ? BlankCell(kFixPicture) : NumberCell(boundary, kFixPicture)});
}

// The general trace argument carries the boundary here, which WriteReport supplies for each
// average.
void FWindAverage::Trace(int, INT_PTR boundary) { Write(GetReportLine(static_cast<LONG>(boundary))); }

int FWindEstimateList::GetReportWidth() const { return FWindEstimate::GetReportWidth(); }

// The summary is gathered as parts and handed to the log in one piece, so the log can lay it out
// to the width. The table of estimates follows through TraceAll.
int FWindEstimateList::WriteReport(int width) {
  FStringList parts;
  // The line break is a part of its own, so a lone "\n" further down makes the empty line between
  // the two blocks.
  const auto line = [&parts](const CString& text) {
    parts.AddTail(text);
    parts.AddTail("\n");
  };
  line(StrLabelledNumber(StrPluralFromId(kIdsEstimate), CountWeighted(), true));
  line(StrLabelledNumber(StrPluralFromId(kIdsZero), CountZeroWind(), true));
  line(StrLabelledFromId(kIdsWind, GetAverage().GetText(), true));
  line(StrLabelledDecimal("devn", GetSpeedDeviation(), "20.00", true));
  parts.AddTail("\n");
  // This block covers the estimates that carry weight, so its rows and duration can be smaller
  // than those of the whole table.
  line(StrLabelledNumber(StrPluralFromId(kIdsFix), CountWeightedRows(), true));
  line(StrLabelledNumberFromId(kIdsDurationWord, static_cast<int>(GetTotalDuration()), true));
  line(StrLabelledDecimalFromId(kIdsWeight, GetTotalWeight(), kWeightPicture, true));
  line(StrLabelledDecimal("c(s)", GetMeanSpeedCorrelation(), kCorrelationPicture, true));
  line(StrLabelledDecimal("c(a)", GetMeanAngleCorrelation(), kCorrelationPicture, true));
  if (FRunLog* application = GetRunLog()) application->WriteReportText(&parts, width);
  TraceAll(width, TRUE, TRUE, 0);
  return 0;
}

// An empty list has no table, so it asks for no width; WriteCalculationReport likewise writes
// nothing then, not even the heading.
int FWindEstimateList::GetCalculationReportWidth() const { return IsEmpty() ? 0 : MakeWindCalculationHeading().GetLength(); }

int FWindEstimateList::WriteCalculationReport(int) const {
  if (IsEmpty()) return 0;
  Write(MakeWindCalculationHeading());
  // GetNext moves pos on before the element is used, and empty entries are passed over.
  for (POSITION pos = GetHeadPosition(); pos;)
    if (const auto* estimate = static_cast<const FWindEstimate*>(ElementAt(GetNext(pos)))) estimate->WriteCalculationLines();
  return 0;
}

int FWindAverageList::GetReportWidth() const { return FWindAverage::GetReportWidth(); }

int FWindAverageList::WriteReport(int width, FWorkProgress& progress) {
  FStringList parts;
  parts.AddTail(StrLabelledNumber(StrPluralFromId(kIdsAverage), static_cast<int>(GetCount()), true));
  if (FRunLog* application = GetRunLog()) application->WriteReportText(&parts, width);
  // The count above is written even when it is 0, but a heading with no lines below it is left
  // out.
  if (!IsEmpty()) FWindAverage::WriteReportHeading();
  int index = 0;
  for (POSITION pos = GetHeadPosition(); pos; ++index) {
    auto* average = static_cast<FWindAverage*>(ElementAt(GetNext(pos)));
    // The step comes before the null check, so progress advances once per entry whether or not it
    // yields a line.
    progress.Step(1);
    // A boundary lies between two averages, so there is one fewer than averages and the last gets
    // -1, a blank cell. With rows 10 to 30 and 50 to 70, the first line shows 40 and the second
    // none.
    const LONG boundary = index < boundaries_.GetCount() ? boundaries_.GetValueAt(index) : -1;
    if (average) average->Trace(width, boundary);
  }
  return 0;
}
