// The track analysis's diagnostic reports: track, turn, wind calculation, wind analysis and
// interpolation, and the "Calibration" array only the track report reads.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/report_cells.h"
#include "analysis/string_ids.h"
#include "analysis/track_analysis.h"
#include "analysis/track_calculation_columns.h"
#include "analysis/track_row_walk.h"
#include "analysis/wind_average.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "foundation/dword_option.h"
#include "foundation/folders.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "foundation/string_list.h"
#include "foundation/time_of_day.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/work_progress.h"

namespace {

using track_calculation::kSincePrevious;
using track_calculation::kSpan;
using track_calculation::kTime;
// Columns of the "Calibration" row: ground speed along the tour, airspeed with each pass's wind.
constexpr LONG kTourSpeed = 0;
// These are byte offsets, 8 apart because each column holds one decimal. The row size given to
// Allocate must cover the last column, so at least 16 + 8 = 24 bytes.
constexpr LONG kAirspeed1 = 8;
constexpr LONG kAirspeed2 = 16;

// Used for the heading cells alone; the row cells come from FlagCell, which centres four hex
// digits in the same eight places, as "  0105  " for 0x0105. The two widths have to agree or the
// columns shift.
constexpr char kFlagsPicture[] = "00000000";
constexpr char kSecondsPicture[] = "2220";
constexpr char kSpeedPicture[] = "220.0";
constexpr char kAltitudePicture[] = "22220";
constexpr char kAnglePicture[] = "220.00";
constexpr char kRatePicture[] = "220.000";
constexpr char kFullTurnPicture[] = "22220.0";

// The line break closes the title and file name, so whatever a caller appends to the returned list
// comes after it.
FStringList TitleParts(UINT titleId, const CString& fileName) {
  FStringList parts;
  parts.AddTail(FMessage::FromId(titleId).GetText());
  parts.AddTail(fileName);
  parts.AddTail("\n");
  return parts;
}

void AddLabelled(FStringList& parts, UINT labelId, int value) { parts.AddTail(StrLabelledNumberFromId(labelId, value, true)); }

// The maximum is a fixed 60 in this text and does not follow the arguments. The spread picture
// pads to five places, so 35 is written as " 35.0" after its label.
void AddPassParameters(FStringList& parts, int pass, LONG averagerPeriod, double spread, double zeroWindFactor) {
  AddLabelled(parts, kIdsPass, pass);
  AddLabelled(parts, kIdsAverager, static_cast<int>(averagerPeriod));
  AddLabelled(parts, kIdsMax, 60);
  parts.AddTail(StrLabelledDecimalFromId(kIdsSpread, spread, "220.0", true));
  parts.AddTail(StrLabelledDecimalFromId(kIdsFactor, zeroWindFactor, "20.00", true));
}

// Returns the width the rest of the report must use: the wider of the requested width and what the
// title block took. Without a run log the requested width comes back, so callers can carry on
// without testing for one.
int WriteTitle(const FStringList& parts, int width) {
  FRunLog* application = GetRunLog();
  return application ? std::max(application->WriteReportBlock(&parts, width), width) : width;
}

void WriteLine(const CString& line) {
  if (FRunLog* application = GetRunLog()) application->WriteReportLine(line);
}

// Takes the width that WriteTitle returned, so that the end of the report is set to the same width
// as its title.
void WriteClosing(UINT textId, int width) {
  if (FRunLog* application = GetRunLog())
    application->WriteReportHeading(FMessage::FromId(textId).GetText(), width);
}

// The title block of the row tables with their smoothing periods, then the table's heading.
int WriteTableTitle(UINT titleId, const CString& fileName, LONG smoother, LONG averagerPeriod, const CString& heading) {
  // The heading's length is the least width of the title block. The heading goes out last so that
  // the rows written next stand directly below it.
  FStringList parts = TitleParts(titleId, fileName);
  AddLabelled(parts, kIdsSmoother, static_cast<int>(smoother));
  AddLabelled(parts, kIdsAverager, static_cast<int>(averagerPeriod));
  const int width = WriteTitle(parts, heading.GetLength());
  WriteLine(heading);
  return width;
}

}  // namespace

// The 26 cells must stay in the order of GetTrackReportLine, with the same pictures, because
// nothing else ties a figure to its heading. The names contain no blanks, so a heading line can be
// split at blanks to find the column widths.
CString FTrackAnalysis::GetTrackReportHeader() {
  return TableLine({HeadingCell("fix", kFixPicture), HeadingCell("time", "00:00:00"), HeadingCell("int", kSecondsPicture),
                    HeadingCell("span", kSecondsPicture), HeadingCell("tour", kPointPicture),
                    HeadingCell("aS", kSpeedPicture), HeadingCell("aA", kAltitudePicture),
                    HeadingCell("flags1", kFlagsPicture), HeadingCell("T1", kAnglePicture),
                    HeadingCell("T1'", kRatePicture), HeadingCell("P1", kFullTurnPicture),
                    HeadingCell("aP1", kFullTurnPicture), HeadingCell("R1", kRadiusPicture),
                    HeadingCell("aR1", kRadiusPicture), HeadingCell("C0", kPointPicture), HeadingCell("C2", kPointPicture),
                    HeadingCell("ASI1", kSpeedPicture), HeadingCell("flags2", kFlagsPicture),
                    HeadingCell("T2", kAnglePicture), HeadingCell("T2'", kRatePicture),
                    HeadingCell("P2", kFullTurnPicture), HeadingCell("aP2", kFullTurnPicture),
                    HeadingCell("R2", kRadiusPicture), HeadingCell("aR2", kRadiusPicture),
                    HeadingCell("C3", kPointPicture), HeadingCell("ASI2", kSpeedPicture)});
}

// These nine cells match, in order and picture, the row that ReportTurnAnalysis builds in its
// loop.
CString FTrackAnalysis::GetTurnReportHeader() {
  return TableLine({HeadingCell("fix", kFixPicture), HeadingCell("tour", kPointPicture),
                    HeadingCell("aA", kAltitudePicture), HeadingCell("flags1", kFlagsPicture),
                    HeadingCell("T1", kAnglePicture), HeadingCell("T1'", kRatePicture),
                    HeadingCell("flags2", kFlagsPicture), HeadingCell("T2", kAnglePicture),
                    HeadingCell("T2'", kRatePicture)});
}

// "gps" is the polyline's first point, I1 to I3 are the next three and "In" is the last point of a
// polyline with more than four.
CString FTrackAnalysis::GetInterpolationReportHeader() {
  return TableLine({HeadingCell("fix", kFixPicture), HeadingCell("flags1", kFlagsPicture),
                    HeadingCell("pts", kCountPicture), HeadingCell("gps", kPointPicture),
                    HeadingCell("I1", kPointPicture), HeadingCell("I2", kPointPicture), HeadingCell("I3", kPointPicture),
                    HeadingCell("In", kPointPicture)});
}

FWorkProgress& FTrackAnalysis::RunProgress() const {
  static FNoProgress unwatched;
  return run_.progress ? *run_.progress : unwatched;
}

// Both ways write the same lines and advance the progress by one per row in total; they differ in
// how many calls reach the run log. Without a run log nothing is written and no step is made.
void FTrackAnalysis::WriteReportRows(const FStringList& rows, BOOL oneCallEach) const {
  FRunLog* application = GetRunLog();
  if (!application) return;
  if (!oneCallEach) {
    application->WriteReportLines(&rows, 0);
    RunProgress().Step(rows.GetCount());
    return;
  }
  for (POSITION pos = rows.GetHeadPosition(); pos;) {
    application->WriteReportLine(rows.GetNext(pos));
    RunProgress().Step(1);
  }
}

// Joins one row from four arrays, all read at the same row number. The bare numbers are byte
// offsets into the calculation row: 12 to 36 are P1, aP1, R1 and aR1, 44 is C0, 68 is C2, 84 to
// 108 are P2, aP2, R2 and aR2, and 124 is C3. A centre cell can be blank, so a line may split into
// fewer than 26 words.
CString FTrackAnalysis::GetTrackReportLine(LONG row) const {
  const FStructureArray& c = calculation_;
  const FStructureArray& a = analysis_;
  return TableLine({NumberCell(GetFixIndex(row), kFixPicture),
                    FTime::FromSeconds(c.GetInteger(row, kTime)).GetString("00:00:00"),
                    NumberCell(c.GetInteger(row, kSincePrevious), kSecondsPicture),
                    NumberCell(c.GetInteger(row, kSpan), kSecondsPicture), PointCell(tour_.GetGridPoint(row, kTourPoint)),
                    NumberCell(calibration_.GetDecimal(row, kTourSpeed), kSpeedPicture),
                    NumberCell(tour_.GetDecimal(row, kTourAltitude), kAltitudePicture),
                    FlagCell(a.GetWord(row, kPass1Flags)), NumberCell(a.GetFloat(row, kPass1Angle), kAnglePicture),
                    NumberCell(a.GetFloat(row, kPass1Rate), kRatePicture), NumberCell(c.GetDecimal(row, 12), kFullTurnPicture),
                    NumberCell(c.GetDecimal(row, 20), kFullTurnPicture), NumberCell(c.GetDecimal(row, 28), kRadiusPicture),
                    NumberCell(c.GetDecimal(row, 36), kRadiusPicture), PointCell(c.GetGridPoint(row, 44)),
                    PointCell(c.GetGridPoint(row, 68)), NumberCell(calibration_.GetDecimal(row, kAirspeed1), kSpeedPicture),
                    FlagCell(a.GetWord(row, kPass2Flags)), NumberCell(a.GetFloat(row, kPass2Angle), kAnglePicture),
                    NumberCell(a.GetFloat(row, kPass2Rate), kRatePicture), NumberCell(c.GetDecimal(row, 84), kFullTurnPicture),
                    NumberCell(c.GetDecimal(row, 92), kFullTurnPicture), NumberCell(c.GetDecimal(row, 100), kRadiusPicture),
                    NumberCell(c.GetDecimal(row, 108), kRadiusPicture), PointCell(c.GetGridPoint(row, 124)),
                    NumberCell(calibration_.GetDecimal(row, kAirspeed2), kSpeedPicture)});
}

// Has to run while the calculation array is still filled; a finished analysis has released it, and
// a call after that ends in the E001 message. A missing flight and empty analysis or tour arrays
// end the report silently.
void FTrackAnalysis::ReportTrackAnalysis(LONG smoother, LONG averagerPeriod) {
  const CFlight* flight = range_.GetFlight();
  if (!flight) return;
  if (calculation_.GetRowCount() == 0) {
    ReportSystem("TrkAnlys:RptTrkAnlys:E001", StrDescribeFlightRange(range_));
    return;
  }
  if (analysis_.GetRowCount() == 0 || tour_.GetRowCount() == 0) return;
  // The airspeeds and tour speeds are worked out here, just before they are printed, and stay in
  // the calibration array afterwards. This step begins and ends its own progress, so it must be
  // finished before the logging progress begins.
  if (!PopulateCalibrationArray()) {
    ReportSystem("TrkAnlys:RptTrkAnlys:E003", StrDescribeFlightRange(range_));
    return;
  }
  if (calibration_.GetRowCount() == 0) return;
  const LONG n = analysis_.GetRowCount();
  RunProgress().Begin(kIdsLoggingAnalysis, n);
  const CString heading = GetTrackReportHeader();
  const int width = WriteTableTitle(kIdsTrackAnalysisTitle, flight->GetFileName(), smoother, averagerPeriod, heading);
  FStringList rows;
  // The row count comes from the analysis array, so the calculation, tour and calibration arrays
  // need at least as many rows.
  for (LONG row = 0; row < n; ++row) rows.AddTail(GetTrackReportLine(row));
  // Setting TextFile to 1 in the REPORTS section of the profile writes each row with its own call;
  // with 0 the whole list goes in one.
  WriteReportRows(rows, FFlagOption("REPORTS,TextFile,0,1").IsSet());
  RunProgress().End();
  WriteClosing(kIdsEndOfTrackReport, width);
}

// Needs just the analysis and tour arrays, so unlike the track report it does not depend on the
// calculation array. If either is empty it writes nothing and gives no message.
void FTrackAnalysis::ReportTurnAnalysis(LONG smoother, LONG averagerPeriod) {
  const CFlight* flight = range_.GetFlight();
  if (!flight || analysis_.GetRowCount() == 0 || tour_.GetRowCount() == 0) return;
  const CString heading = GetTurnReportHeader();
  const int width = WriteTableTitle(kIdsTurnAnalysisTitle, flight->GetFileName(), smoother, averagerPeriod, heading);
  FStringList rows;
  // The shorter array sets the number of rows, so neither is read past its end.
  const LONG n = std::min(analysis_.GetRowCount(), tour_.GetRowCount());
  for (LONG row = 0; row < n; ++row)
    rows.AddTail(TableLine({NumberCell(GetFixIndex(row), kFixPicture), PointCell(tour_.GetGridPoint(row, kTourPoint)),
                            NumberCell(tour_.GetDecimal(row, kTourAltitude), kAltitudePicture),
                            FlagCell(analysis_.GetWord(row, kPass1Flags)),
                            NumberCell(analysis_.GetFloat(row, kPass1Angle), kAnglePicture),
                            NumberCell(analysis_.GetFloat(row, kPass1Rate), kRatePicture),
                            FlagCell(analysis_.GetWord(row, kPass2Flags)),
                            NumberCell(analysis_.GetFloat(row, kPass2Angle), kAnglePicture),
                            NumberCell(analysis_.GetFloat(row, kPass2Rate), kRatePicture)}));
  WriteReportRows(rows, FALSE);
  WriteClosing(kIdsEndOfTurnReport, width);
}

void FTrackAnalysis::ReportWindCalculation() {
  const CFlight* flight = range_.GetFlight();
  if (!flight) return;
  // An empty estimate list reports a width of 0, so 100 is the floor that keeps the title usable.
  const int width = std::max(100, pass1Estimates_.GetCalculationReportWidth());
  FStringList parts = TitleParts(kIdsWindCalculationTitle, flight->GetFileName());
  AddLabelled(parts, kIdsPass, 1);
  const int used = WriteTitle(parts, width);
  pass1Estimates_.WriteCalculationReport(used);
  // The title block already carries the label of pass 1. The label of pass 2 is written as
  // separate text between the two lists, so it must come after the first list and before the
  // second.
  FStringList pass2;
  AddLabelled(pass2, kIdsPass, 2);
  if (FRunLog* application = GetRunLog()) application->WriteReportText(&pass2, used);
  pass2Estimates_.WriteCalculationReport(used);
  WriteClosing(kIdsEndOfWindCalculationReport, used);
}

void FTrackAnalysis::ReportWindAnalysis(LONG averagerPeriod, double pass1Spread, double pass2Spread,
                                        double zeroWindFactor) {
  const CFlight* flight = range_.GetFlight();
  if (!flight) return;
  // One width serves all four tables, so the widest of them decides it before anything is written.
  const int width = std::max({pass1Estimates_.GetReportWidth(), pass1Averages_.GetReportWidth(),
                              pass2Estimates_.GetReportWidth(), pass2Averages_.GetReportWidth()});
  FStringList parts = TitleParts(kIdsWindAnalysisTitle, flight->GetFileName());
  AddPassParameters(parts, 1, averagerPeriod, pass1Spread, zeroWindFactor);
  const int used = WriteTitle(parts, width);
  // The progress total is the number of estimates and averages of both passes together.
  RunProgress().Begin(kIdsLoggingAnalysis, pass1Estimates_.GetCount() + pass1Averages_.GetCount() +
                                             pass2Estimates_.GetCount() + pass2Averages_.GetCount());
  pass1Estimates_.WriteReport(used);
  pass1Averages_.WriteReport(used, RunProgress());
  // The parameters of pass 1 are part of the title block; those of pass 2 need a block of their
  // own here, because its spread can differ (35.0 and 30.0, for example).
  FStringList pass2;
  AddPassParameters(pass2, 2, averagerPeriod, pass2Spread, zeroWindFactor);
  if (FRunLog* application = GetRunLog()) application->WriteReportText(&pass2, used);
  pass2Estimates_.WriteReport(used);
  pass2Averages_.WriteReport(used, RunProgress());
  RunProgress().End();
  WriteClosing(kIdsEndOfWindAnalysisReport, used);
}

void FTrackAnalysis::ReportInterpolations() {
  const CFlight* flight = range_.GetFlight();
  if (!flight || analysis_.GetRowCount() == 0) return;
  const CString heading = GetInterpolationReportHeader();
  const int width = WriteTitle(TitleParts(kIdsInterpolationTitle, flight->GetFileName()), heading.GetLength());
  WriteLine(heading);
  FRunLog* application = GetRunLog();
  // Without an existing report file the rows are not built, and the progress is not begun, so
  // there is nothing to end on this return.
  if (!application || !PathExists(application->GetReportPath())) return;
  RunProgress().Begin(kIdsLoggingAnalysis, static_cast<LPARAM>(interpolations_.GetCount()));
  FStringList rows;
  LONG row = 0;
  // The list has no row numbers: the first polyline belongs to row 0, and row counts along with
  // the list. A polyline left out of the list would put each later one beside the wrong fix and
  // flags.
  for (POSITION pos = interpolations_.GetHeadPosition(); pos;) {
    const auto& polyline = *static_cast<const FGridPolyline*>(FPointerList::ElementAt(interpolations_.GetNext(pos)));
    std::vector<CString> cells = {NumberCell(GetFixIndex(row), kFixPicture), FlagCell(analysis_.GetWord(row, kPass1Flags)),
                                  NumberCell(polyline.GetCount(), kCountPicture)};
    // With six points, points 0 to 3 fill gps to I3 and point 5 goes under In, while point 4 is
    // not shown. With four points the last is already under I3 and In stays empty; the last fix's
    // single point fills gps alone.
    for (int i = 0; i < std::min(polyline.GetCount(), 4); ++i) cells.push_back(PointCell(polyline.GetAt(i)));
    if (polyline.GetCount() > 4) cells.push_back(PointCell(polyline.GetAt(polyline.GetCount() - 1)));
    rows.AddTail(TableLine(cells));
    ++row;
  }
  WriteReportRows(rows, FALSE);
  RunProgress().End();
  WriteClosing(kIdsEndOfInterpolationReport, width);
}

// Returns 1 when all three columns are filled and 0 otherwise. It reads the calculation array for
// the seconds between fixes, so it too must run before that array is released.
int FTrackAnalysis::PopulateCalibrationArray() {
  if (!range_.GetFlight()) return 0;
  const LONG n = analysis_.GetRowCount();
  if (calculation_.GetRowCount() == 0) {
    ReportSystem("TrkAnlys:PopCalbrnArry:E001", StrDescribeFlightRange(range_));
    return 0;
  }
  // No message is given for an empty tour or a failed allocation; the 0 returned makes
  // ReportTrackAnalysis report E003. Allocation must come before the columns are set, since
  // SetTourSpeeds takes its row count from the new array.
  if (tour_.GetRowCount() == 0 || !calibration_.Allocate(kCalibrationRowSize, n, "Calibration")) return 0;
  // Twice the row count covers the two airspeed walks, one per pass; SetTourSpeeds makes no
  // progress steps.
  RunProgress().Begin(kIdsCalculatingAsi, 2 * n);
  SetTourSpeeds(kSincePrevious, kTourPoint, kTourSpeed);
  SetArcSpeeds(pass1Averages_, kAirspeed1);
  SetArcSpeeds(pass2Averages_, kAirspeed2);
  RunProgress().End();
  return 1;
}

// Each offset belongs to a different array: the seconds to the calculation, the point to the tour
// and the speed to the calibration. On a straight glide with tour points 40 m apart and fixes 2 s
// apart, the squared distance 1600 gives 40, and 40 / 2 = 20 m/s.
void FTrackAnalysis::SetTourSpeeds(LONG sincePreviousCol, LONG pointCol, LONG speedCol) {
  for (LONG row = 0; row < calibration_.GetRowCount(); ++row) {
    // Row 0 has no row before it, so its distance is taken as 0 instead of reading row -1.
    const double distance =
        row == 0 ? 0.0 : std::sqrt(tour_.GetGridPoint(row - 1, pointCol).DistanceSquaredTo(tour_.GetGridPoint(row, pointCol)));
    calibration_.SetDecimalAt(row, speedCol, SafeDivide(distance, calculation_.GetInteger(row, sincePreviousCol), 0));
  }
}

// Runs once per pass with that pass's averages and column. Each row's speed comes from the turn
// through the fixes before, at and after it, with the average wind for that row taken into
// account.
void FTrackAnalysis::SetArcSpeeds(const FWindAverageList& averages, LONG speedCol) {
  FFixCursor current(range_);
  // The previous cursor starts as a copy of the current one, so on the first row the fix is its
  // own predecessor.
  FFixCursor previous(current);
  WalkRows(run_, range_, true, current, previous,
           [&](LONG row, const FFixCursor& before, const FFixCursor& at, const FFixCursor& after) {
             // The walk numbers its rows from the flight range, while the calibration array was
             // sized from the analysis array, so both must have the same number of rows. Averages
             // are looked up by row, not by fix number: in a range starting at fix 1, row 60 is
             // fix 61.
             calibration_.SetDecimalAt(row, speedCol, at.GetTurnSpeed(before, after, averages.GetAverageAt(row)));
           });
}
