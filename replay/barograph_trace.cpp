/*
 * Reduces a flight's fixes to one plotted height and one fix number per column of the window, and
 * finds columns again from fixes. BuildArray does the reduction during construction: it feeds
 * neighbouring fixes to a step object and stores each step that ends. The searches then take the
 * first column whose fix number reaches the wanted one. ResultAtColumn builds on them to find the
 * thermal result at a column, and the list's lookups lead from a flight or a result to its trace.
 */
#include "replay/barograph_trace.h"

#include <utility>

#include "analysis/thermal_analysis.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "foundation/reporting.h"
#include "messages/str_build.h"
#include "replay/barograph_step.h"
#include "replay/barograph_window.h"

namespace {
// An undefined time stays undefined, which BuildArray tests for before it falls back on the
// recorded times.
FTime ShiftedTime(const FTime& time, LONG seconds) {
  FTime shifted = time;
  if (shifted.IsDefined()) shifted.AddSeconds(seconds);
  return shifted;
}
}  // namespace

FBarographTrace::FBarographTrace(FBarographWindow* window, FFlightHandle flight, double base, double switchLevel,
                                 double scale)
    : window_(window), flight_(std::move(flight)) {
  // During construction this call uses the MakeStep and BuildSite of this class, even when the
  // object being built is of a derived class with its own.
  BuildArray(base, switchLevel, scale);
}

FBarographTrace::~FBarographTrace() = default;

std::unique_ptr<FBarographStep> FBarographTrace::MakeStep(double base, double switchLevel, double scale) const {
  return std::make_unique<FBarographStep>(base, switchLevel, scale);
}

const char* FBarographTrace::BuildSite(int number) const {
  return number == 1 ? "BgphTrc:BldArry:E001" : "BgphTrc:BldArry:E002";
}

void FBarographTrace::BuildArray(double base, double switchLevel, double scale) {
  columns_.reset();
  CFlight* flight = GetFlight();
  if (!window_ || !flight) return;
  // The lower bound of 0 matters because a negative count would become a huge size when cast to
  // size_t.
  columns_ = std::make_unique<std::vector<Column>>(static_cast<size_t>(std::max<LONG>(window_->GetColumnCount(), 0)));

  const FFlightRange recorded = flight->GetFixRange();
  const FFlightRange flying = flight->GetFlightRange();
  const FTime firstFix = recorded.GetStartTime();
  const FTime lastFix = recorded.GetEndTime();
  // The flying time is widened by the margin at both ends and then clipped to the recorded fixes,
  // so the margin cannot reach past the data.
  FTime start = ShiftedTime(flying.GetStartTime(), -FBarographWindow::kRangeMarginSeconds);
  if (!start.IsDefined() || start.IsBefore(firstFix)) start = firstFix;
  FTime end = ShiftedTime(flying.GetEndTime(), FBarographWindow::kRangeMarginSeconds);
  if (!end.IsDefined() || end.IsAfter(lastFix)) end = lastFix;
  const FTimeRange range(start, end);
  const auto detail = [&] {
    CString count;
    count.Format("%ld", static_cast<long>(window_->GetColumnCount()));
    FTimeRange windowRange = window_->GetTimeRange();
    FTimeRange traceRange = range;
    return StrJoin(StrDescribeFlightRange(recorded), StrDescribeFlightRange(flying), count, windowRange.Dump(CString()),
                   traceRange.Dump(CString()));
  };
  // A time still undefined here came from the recorded range, which was the fallback. The columns
  // stay allocated but unfilled.
  if (!start.IsDefined() || !end.IsDefined()) {
    ReportLogic(BuildSite(1), detail());
    return;
  }
  // Past this check, both ends handed to TimeToColumn lie within the window's time range.
  if (!window_->GetTimeRange().ContainsRange(range)) {
    ReportLogic(BuildSite(2), detail());
    return;
  }
  firstColumn_ = window_->TimeToColumn(start);
  lastColumn_ = window_->TimeToColumn(end);

  const FTime firstColumnTime = window_->ColumnToTime(firstColumn_);
  FFixCursor cursor(flight, start);
  if (cursor.GetRecordNumber() == 0) return;
  // Fixes before the first column's time are passed over, so the seconds that StartAtFix counts
  // from that time are not negative.
  while (cursor.GetTime().IsBefore(firstColumnTime))
    if (!cursor.Next()) return;

  std::unique_ptr<FBarographStep> step = MakeStep(base, switchLevel, scale);
  step->StartAtFix(cursor, firstColumnTime);
  LONG column = firstColumn_;
  FFixCursor previous = cursor;
  while (cursor.Next()) {
    if (cursor.GetTime().IsAfter(end)) break;
    BOOL ended = step->AddFix(cursor, previous);
    // Moves on with each fix, so that the next gap is measured between neighbours and not from the
    // start of the step.
    previous = cursor;
    // One fix can end several columns, and the limit stops the filling at the trace's last one.
    // Each column is stored before NextStep, which may replace the step's values with the waiting
    // fix.
    while (ended && column <= lastColumn_) {
      SetColumnFromStep(column, *step);
      OnColumnStored(column, *step);
      ++column;
      ended = step->NextStep();
    }
  }
}

void FBarographTrace::SetColumn(LONG column, LONG height, DWORD fix) {
  // A column outside the array is ignored without a report.
  if (!columns_ || column < 0 || column >= static_cast<LONG>(columns_->size())) return;
  (*columns_)[static_cast<size_t>(column)] = Column{fix, height};
}

void FBarographTrace::SetColumnFromStep(LONG column, const FBarographStep& step) {
  // The highest fix stands for the whole step, which is why the searches compare with >= and not
  // for equality.
  SetColumn(column, step.GetPlotPixels(), step.GetFixes().GetHigh());
}

const FBarographTrace::Column* FBarographTrace::GetColumnAt(LONG column) const {
  if (!columns_ || column < 0 || column >= static_cast<LONG>(columns_->size())) return nullptr;
  return &(*columns_)[static_cast<size_t>(column)];
}

LONG FBarographTrace::ColumnOfFix(DWORD fix) const {
  if (!window_ || !columns_) return -1;
  // With columns holding fixes 2, 5 and 9, fix 4 gives column 1 and fix 10 gives -1.
  for (size_t i = 0; i < columns_->size(); ++i)
    if ((*columns_)[i].fix >= fix) return static_cast<LONG>(i);
  return -1;
}

FIntegerRange FBarographTrace::ColumnPairOfFix(DWORD fix) const {
  const LONG column = ColumnOfFix(fix);
  return FIntegerRange(column, column + 1);
}

FIntegerRange FBarographTrace::ColumnRangeOfFixes(const FIndexRange& fixes) const {
  if (!window_ || fixes.IsEmpty() || !columns_) return FIntegerRange(-1, -1);
  LONG low = -1;
  for (size_t i = 0; i < columns_->size(); ++i) {
    const DWORD fix = (*columns_)[i].fix;
    // The low end is set before the high end is tested, so one column can be both: with columns
    // holding 2, 5 and 9, fixes 3 to 4 give 1 to 1, and fixes 3 to 6 give 1 to 2.
    if (low < 0 && fix >= fixes.GetLow()) low = static_cast<LONG>(i);
    if (fix >= fixes.GetHigh()) return FIntegerRange(low, static_cast<LONG>(i));
  }
  // Fixes that run past the last column leave the high end at -1, which ResultAtColumn rejects.
  return FIntegerRange(low, -1);
}

const FThermalResult* FBarographTrace::ResultAtColumn(LONG column) const {
  CFlight* flight = GetFlight();
  const FThermalAnalysesList* analyses = flight ? flight->GetThermalAnalysesList() : nullptr;
  // Only the first analysis in the list is used. If it is absent or of another type, the pointer
  // is null and the loop below does not start.
  const auto* analysis = analyses ? dynamic_cast<const FThermalAnalysis*>(analyses->GetAtOrNull(0)) : nullptr;
  for (int i = 0; analysis && i < analysis->GetResultCount(); ++i) {
    const FThermalResult* result = analysis->GetResult(i);
    if (!result || !result->IsInspectable()) continue;
    // Two results can share a column, as when one ends and the next begins within the same step;
    // the earlier in the list is returned.
    const FIntegerRange columns = ColumnRangeOfFixes(result->GetIndexRange());
    if (columns.GetLowInt() >= 0 && columns.GetHighInt() >= 0 && columns.GetLowInt() <= column &&
        column <= columns.GetHighInt())
      return result;
  }
  return nullptr;
}

CString FBarographTrace::GetFlightFileName() const {
  const CFlight* flight = GetFlight();
  return flight ? flight->GetFileName() : CString();
}

FBarographTrace* FBarographTraceList::GetTrace(int index) const {
  // The cast is unchecked, so the list must hold nothing but FBarographTrace objects; a null stays
  // null.
  return static_cast<FBarographTrace*>(GetAtOrNull(index));
}

FBarographTrace* FBarographTraceList::FindTraceOfFlight(const CFlight* flight) const {
  // Flights are matched by address, not by content, and a null flight skips the search.
  for (int i = 0; flight && i < static_cast<int>(GetCount()); ++i)
    if (FBarographTrace* trace = GetTrace(i); trace && trace->GetFlight() == flight) return trace;
  return nullptr;
}

FBarographTrace* FBarographTraceList::FindTraceOfResult(const FThermalResult* result) const {
  return result ? FindTraceOfFlight(result->GetFlight()) : nullptr;
}
