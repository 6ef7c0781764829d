#include "analysis/track_analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/string_ids.h"
#include "analysis/track_calculation_columns.h"
#include "analysis/track_row_walk.h"
#include "analysis/wind_average.h"
#include "flight/fix_cursor.h"
#include "flight/turn_bisector.h"
#include "foundation/dword_option.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "geo/angle.h"
#include "geo/dec_polyline.h"
#include "geo/geometry_constants.h"
#include "geo/grid_arc.h"
#include "geo/grid_line.h"
#include "messages/work_progress.h"
#include "messages/str_build.h"

namespace {

using namespace track_calculation;

constexpr double kMostTightRadius = 2000.0;
// A smoothed full turn slower than this (seconds) is not circling.
constexpr double kMostFullTurn = 60.0;
constexpr double kLeastTightRate = 0.15;
constexpr double kStraightRadius = 99999.0;
constexpr double kNoWeight = 1000000.0;
constexpr LONG kTourHalfWindow = 60;
constexpr double kMostCurveRadius = 5000.0;
constexpr double kFarSquared = 4000000.0;
constexpr double kShortestChord = 0.010000000000000002;
// Two sums added lane by lane, each lane the number a scalar sum of its own would be.
using Pair = double __attribute__((vector_size(16)));

FGridPoint PointTowards(const FGridCircle& circle, const FDecPoint& point) {
  const FDecPoint centre = circle.GetCentre();
  const double dx = point.GetX() - centre.GetX();
  const double dy = point.GetY() - centre.GetY();
  const double length = std::sqrt(dx * dx + dy * dy);
  return FGridPoint(centre.GetX() + SafeDivide(dx * circle.GetRadius(), length, 0),
                    centre.GetY() + SafeDivide(dy * circle.GetRadius(), length, 0));
}

double Bearing(const FDecPoint& from, const FDecPoint& to) {
  return std::atan2(to.GetY() - from.GetY(), to.GetX() - from.GetX());
}

// The raw turn the way it is classified.
BOOL TurnsAsClassified(WORD flags) {
  return (flags & (kTurnRawRight | kTurnRawLeft)) == ((flags & (kTurnRight | kTurnLeft)) >> 2);
}

bool SamePlace(const FDecPoint& p, const FDecPoint& q) { return p.GetX() == q.GetX() && p.GetY() == q.GetY(); }

// FDecPolyline::IsClockwise of the triangle a, b, c (b differs from both), given the bearings
// a→b and b→c it already has: only a top corner other than b needs a bearing of its own.
bool IsClockwiseTriangle(const FDecPoint& a, const FDecPoint& b, const FDecPoint& c, double ab, double bc) {
  const FDecPoint* const corners[3] = {&a, &b, &c};
  int highest = 0;
  for (int i = 1; i < 3; ++i)
    if (corners[i]->GetY() > corners[highest]->GetY()) highest = i;
  const FDecPoint& top = *corners[highest];
  // The next and previous corners that are not at the top's place.
  const FDecPoint* next = corners[(highest + 1) % 3];
  if (SamePlace(*next, top)) next = corners[(highest + 2) % 3];
  const FDecPoint* previous = corners[(highest + 2) % 3];
  if (SamePlace(*previous, top)) previous = corners[(highest + 1) % 3];
  if (next->GetY() == top.GetY() && next->GetX() < top.GetX()) return false;
  const auto bearing = [&](const FDecPoint* from, const FDecPoint* to) {
    if (from == &a && to == &b) return ab;
    if (from == &b && to == &c) return bc;
    return Atan2OrZero(to->GetY() - from->GetY(), to->GetX() - from->GetX());
  };
  return bearing(&top, next) > ReverseAngle(bearing(previous, &top));
}

}  // namespace

// The columns one pass reads and writes.
struct FTrackAnalysis::PassColumns {
  LONG flags, angle, rate;                              // "Analysis"
  LONG fullTurn, smoothFullTurn, radius, smoothRadius;  // "Calculation"
};

FTrackAnalysis::FTrackAnalysis(const FFlightRange& range)
    : range_(range),
      calculation_(StrLoad(kIdsCalculationNoun), kCalculationRowSize),
      analysis_(StrLoad(kIdsAnalysisNoun), kAnalysisRowSize),
      tour_(StrLoad(kIdsTourNoun), kTourRowSize),
      calibration_(StrLoad(kIdsCalibrationNoun), kCalibrationRowSize) {}

DWORD FTrackAnalysis::GetFixIndex(LONG row) const {
  return row >= 0 && row < analysis_.GetRowCount() ? static_cast<DWORD>(row) + range_.GetLow() : 0;
}

LONG FTrackAnalysis::GetRow(DWORD fixIndex) const {
  return fixIndex < range_.GetLow() || fixIndex > range_.GetHigh() ? -1 : static_cast<LONG>(fixIndex - range_.GetLow());
}

FVector* FTrackAnalysis::GetWindVector(int rangeOffset) { return pass2Averages_.GetAverageAt(rangeOffset); }

double FTrackAnalysis::GetTurnRate(int rangeOffset) const {
  return rangeOffset >= 0 && rangeOffset < analysis_.GetRowCount() ? analysis_.GetFloat(rangeOffset, kPass2Rate) : 0.0;
}

double FTrackAnalysis::GetTurnAngle(int rangeOffset) const {
  return rangeOffset >= 0 && rangeOffset < analysis_.GetRowCount() ? analysis_.GetFloat(rangeOffset, kPass2Angle) : 0.0;
}

BOOL FTrackAnalysis::TestFlags(DWORD bits, BOOL any) const {
  if (any) return bits == 0 ? flags_ == 0 : (flags_ & bits) != 0;
  return (flags_ & bits) == bits;
}

int FTrackAnalysis::Analyse(LONG averagerPeriod, double pass1Spread, double pass2Spread, double zeroWindFactor,
                            FReportSink& reports, FWorkProgress& progress) {
  if (!range_.GetFlight()) {
    ReportLogic("TrkAnlys:Anlys:E001", CString());
    return 0;
  }
  averagerPeriod_ = averagerPeriod;
  pass1Spread_ = pass1Spread;
  pass2Spread_ = pass2Spread;
  zeroWindFactor_ = zeroWindFactor;
  // A flight without a flying range has no fixes to analyse: nothing is done and nothing is
  // wrong, and the flags stay clear so that a later run finds the range.
  if (range_.IsEmpty()) return 1;
  const LONG n = static_cast<LONG>(range_.GetHigh() - range_.GetLow() + 1);
  // Allocated, the arrays take their stored names.
  if (!calculation_.Allocate(kCalculationRowSize, n, "Calculation") || !analysis_.Allocate(kAnalysisRowSize, n, "Analysis") ||
      !tour_.Allocate(kTourRowSize, n, "Tour"))
    return 0;
  for (LONG column : {kTurnCentre, kCircleCentre1, kCircleCentre2})
    if (!calculation_.SetAllGridPoints(column, FGridPoint())) return 0;
  const FTrackRunScope scope(run_, FTrackRun{&reports, &progress});
  progress.Begin(kIdsAnalysingTrack, 11 * n);
  for (FPointerList* list : {static_cast<FPointerList*>(&pass1Estimates_), static_cast<FPointerList*>(&pass1Averages_),
                             static_cast<FPointerList*>(&pass2Estimates_), static_cast<FPointerList*>(&pass2Averages_)})
    list->RemoveAll();
  SetFixTimes();
  // Pass 1 on the ground track; pass 2 on the track corrected by the pass-1 wind averages.
  const PassColumns pass1{kPass1Flags, kPass1Angle, kPass1Rate, kPass1FullTurn, 20, kPass1Radius, 36};
  SetTurnGeometry(pass1, nullptr, pass1Turns_);
  SetWindEstimates(nullptr, pass1Turns_, &pass1Estimates_,
                   WindColumns{kPass1Flags, kPass1Angle, 20, kPass1Radius, 60, kCircleCentre1}, pass1Spread,
                   kMostFullTurn, zeroWindFactor);
  SetWindAverages(pass1Estimates_, pass1Averages_);
  const PassColumns pass2{kPass2Flags, kPass2Angle, kPass2Rate, 84, 92, 100, 108};
  SetTurnGeometry(pass2, &pass1Averages_, pass2Turns_);
  flags_ |= kTrackPass1Done;
  SetWindEstimates(&pass1Averages_, pass2Turns_, &pass2Estimates_,
                   WindColumns{kPass2Flags, kPass2Angle, 92, 100, 116, kCircleCentre2}, pass2Spread,
                   kMostFullTurn, zeroWindFactor);
  flags_ |= kTrackPass2Done;
  SetWindAverages(pass2Estimates_, pass2Averages_);
  progress.End();
  const bool reportTrack = FFlagOption("REPORTS,Analysis,0,track").IsSet();
  const int enriched = !progress.Cancelled() && EnrichTrack(reportTrack);
  if (progress.Cancelled()) {
    // Rows cut short by the stop are no analysis: none is kept.
    flags_ = 0;
    pass2Estimates_.RemoveAll();
    pass2Averages_.RemoveAll();
    ReleaseWorkingRows();
    return 0;
  }
  if (reportTrack) ReportTrackAnalysis(120, averagerPeriod_);
  if (FFlagOption("REPORTS,Analysis,0,windcalc").IsSet()) ReportWindCalculation();
  if (FFlagOption("REPORTS,Analysis,0,wind").IsSet())
    ReportWindAnalysis(averagerPeriod_, pass1Spread_, pass2Spread_, zeroWindFactor_);
  if (FFlagOption("REPORTS,Analysis,0,inter").IsSet()) ReportInterpolations();
  ReleaseWorkingRows();
  return enriched;
}

void FTrackAnalysis::ReleaseWorkingRows() {
  calculation_.SetRowCount(0);
  rowTimes_ = std::vector<RowTimes>();
  pass1Turns_ = std::vector<RowTurn>();
  pass2Turns_ = std::vector<RowTurn>();
  pass1Estimates_.RemoveAll();
  pass1Averages_.RemoveAll();
}

void FTrackAnalysis::SetFixTimes() {
  rowTimes_.assign(static_cast<size_t>(calculation_.GetRowCount()), RowTimes{});
  const auto put = [this](LONG row, LONG time, LONG sincePrevious, LONG span) {
    calculation_.SetIntegerAt(row, kTime, time);
    calculation_.SetIntegerAt(row, kSincePrevious, sincePrevious);
    calculation_.SetIntegerAt(row, kSpan, span);
    if (row >= 0 && static_cast<size_t>(row) < rowTimes_.size())
      rowTimes_[static_cast<size_t>(row)] = {time, sincePrevious, span};
  };
  FFixCursor current(range_);
  FFixCursor previous(current);
  WalkRows(run_, range_, true, current, previous,
           [&put](LONG row, const FFixCursor& before, const FFixCursor& at, const FFixCursor& after) {
             put(row, at.GetTime().GetSeconds(), at.SecondsSince(before), after.SecondsSince(before));
           });
  // No fix after the range: the last row spans only back to its previous fix.
  const LONG row = GetRow(static_cast<DWORD>(current.GetRecordNumber()));
  if (row == calculation_.GetRowCount() - 1 && current.GetRecordNumber() == static_cast<LONG>(range_.GetHigh())) {
    FFixCursor next(current);
    if (!next.Next())
      put(row, current.GetTime().GetSeconds(), current.SecondsSince(previous), current.SecondsSince(previous));
  }
}

FTurnBisector FTrackAnalysis::GetTurnBisector(const std::vector<RowTurn>& turns, LONG row, BOOL direction) {
  const RowTurn& turn = turns[static_cast<size_t>(row)];
  return turn.found ? TurnBisectorOfLegs(turn.x, turn.y, turn.in, turn.out, direction) : FTurnBisector();
}

std::optional<FTurnBisector> FTrackAnalysis::GetPassTurnBisector(LONG flagsColumn, LONG row, BOOL direction) const {
  const std::vector<RowTurn>& turns = flagsColumn == kPass1Flags ? pass1Turns_ : pass2Turns_;
  if ((flagsColumn != kPass1Flags && flagsColumn != kPass2Flags) || row < 1 || static_cast<size_t>(row) >= turns.size())
    return std::nullopt;
  return GetTurnBisector(turns, row, direction);
}

void FTrackAnalysis::SetTurnGeometry(const PassColumns& pass, const FWindAverageList* averages,
                                     std::vector<RowTurn>& turns) {
  turns.assign(static_cast<size_t>(analysis_.GetRowCount()), RowTurn());
  FFixCursor current(range_);
  FFixCursor previous(current);
  // A row's leg in is the last row's leg out whenever its corners repeat that leg's ends (on
  // the ground track always): its bearing and length are taken over, the same numbers.
  struct Leg {
    double x1, y1, x2, y2, bearing, length;
  } last{};
  bool haveLast = false;
  const FVector* driftWind = nullptr;
  std::optional<FWindDrift> drift;
  WalkRows(run_, range_, true, current, previous,
           [&](LONG row, const FFixCursor& before, const FFixCursor& at, const FFixCursor& after) {
             const FVector* wind = averages ? averages->GetAverageAt(row) : nullptr;
             if (wind && wind != driftWind) drift.emplace(*wind);
             driftWind = wind;
             FTurnCorners corners;
             if (!FindTurnCorners(at, before, after, wind ? &*drift : nullptr, corners)) {
               haveLast = false;
               return;
             }
             const FDecPoint& a = corners.a;
             const FDecPoint& b = corners.b;
             const FDecPoint& c = corners.c;
             const bool repeats = haveLast && a.GetX() == last.x1 && a.GetY() == last.y1 && b.GetX() == last.x2 &&
                                  b.GetY() == last.y2;
             const double inBearing = repeats ? last.bearing : Bearing(a, b);
             const double inLength = repeats ? last.length : std::sqrt(a.DistanceSquaredTo(b));
             last = Leg{b.GetX(), b.GetY(), c.GetX(), c.GetY(), Bearing(b, c), std::sqrt(b.DistanceSquaredTo(c))};
             haveLast = true;
             turns[static_cast<size_t>(row)] = RowTurn{b.GetX(), b.GetY(), inBearing, last.bearing, true};
             analysis_.SetFlagAt(row, pass.flags,
                                 IsClockwiseTriangle(a, b, c, inBearing, last.bearing) ? kTurnRawRight : kTurnRawLeft);
             double angle = std::fabs(inBearing - last.bearing);
             if (kTwoPi - angle < angle) angle = kTwoPi - angle;
             const double span = calculation_.GetInteger(row, kSpan);
             const double rate = SafeDivide(angle, span * 0.5, 0);
             const double radius = SafeDivide(inLength + last.length, 4 * std::sin(angle * 0.5), kStraightRadius);
             analysis_.SetFloatAt(row, pass.angle, static_cast<float>(angle));
             analysis_.SetFloatAt(row, pass.rate, static_cast<float>(rate));
             calculation_.SetDecimalAt(row, pass.fullTurn, SafeDivide(kTwoPi, rate, 0));
             calculation_.SetDecimalAt(row, pass.radius, std::fabs(radius));
           });
  ClassifyDirections(pass);
  SmoothTurns(pass, averagerPeriod_);
}

// Within tight, fast turning a fix keeps the previous fix's classified direction when its raw
// direction flips.
void FTrackAnalysis::ClassifyDirections(const PassColumns& pass) {
  const LONG rows = analysis_.GetRowCount();
  for (LONG row = 0; row < rows; ++row) {
    const LONG prev = row > 0 ? row - 1 : 0;
    const WORD flags = analysis_.GetWord(row, pass.flags);
    const WORD before = analysis_.GetWord(prev, pass.flags);
    const bool crossed = calculation_.GetDecimal(row, pass.radius) <= kMostTightRadius &&
                         ((before & (kTurnRight | kTurnLeft)) >> 2) != (flags & (kTurnRawRight | kTurnRawLeft)) &&
                         analysis_.GetFloat(prev, pass.rate) >= kLeastTightRate &&
                         analysis_.GetFloat(row, pass.rate) >= kLeastTightRate;
    WORD classified = 0;
    if (flags & kTurnRawRight) classified |= crossed ? kTurnLeft : kTurnRight;
    if (flags & kTurnRawLeft) classified |= crossed ? kTurnRight : kTurnLeft;
    analysis_.SetFlagAt(row, pass.flags, classified);
  }
}

struct FTrackAnalysis::RowInterval {
  double time;
  double from;
  double to;
  // From and to within the row's own window (time ± half), worked out once for every window
  // the row weighs in.
  double low;
  double high;
};

std::vector<FTrackAnalysis::RowInterval> FTrackAnalysis::GetRowIntervals(LONG half) const {
  std::vector<RowInterval> rows;
  rows.reserve(rowTimes_.size());
  for (const RowTimes& times : rowTimes_) {
    const double time = times[0];
    const double from = time - times[1];
    const double to = from + times[2];
    rows.push_back(RowInterval{time, from, to, std::max(from, time - half), std::min(to, time + half)});
  }
  return rows;
}

// Summed as it goes, in the walk's order: a list of the window's rows made for each row cost
// more than the sums.
template <typename Add>
void FTrackAnalysis::ForWindowRows(const std::vector<RowInterval>& rows, LONG row, LONG half, Add add) {
  const RowInterval* const at = rows.data();
  const RowInterval& own = at[row];
  const double low = own.time - half;
  const double high = own.time + half;
  // The row's interval within its window; any other row's within both its own and row r's (the
  // larger of three lower ends is the same taken in any order).
  {
    const double from = std::max(own.from, low);
    const double to = std::min(own.to, high);
    add(row, to > from ? to - from : 0.0);
  }
  const auto weight = [&](LONG j) {
    const double from = std::max(at[j].low, low);
    const double to = std::min(at[j].high, high);
    return to > from ? to - from : 0.0;
  };
  for (LONG j = row - 1; j >= 0; --j) {
    const double w = weight(j);
    add(j, w);
    if (w <= 0) break;
  }
  const LONG count = static_cast<LONG>(rows.size());
  for (LONG j = row + 1; j < count; ++j) {
    const double w = weight(j);
    add(j, w);
    if (w <= 0) break;
  }
}

// Rows r and r + 1 walked side by side, each in its own walk's order (so each sum is the one
// it is alone): two independent chains of additions keep the processor busy where one waits
// on the last addition.
template <typename AddA, typename AddB>
void FTrackAnalysis::ForWindowRowPair(const std::vector<RowInterval>& rows, LONG row, LONG half, AddA addA, AddB addB) {
  const RowInterval* const at = rows.data();
  const LONG count = static_cast<LONG>(rows.size());
  const double lowA = at[row].time - half;
  const double highA = at[row].time + half;
  const double lowB = at[row + 1].time - half;
  const double highB = at[row + 1].time + half;
  const auto own = [](const RowInterval& r, double low, double high) {
    const double from = std::max(r.from, low);
    const double to = std::min(r.to, high);
    return to > from ? to - from : 0.0;
  };
  const auto weight = [at](LONG j, double low, double high) {
    const double from = std::max(at[j].low, low);
    const double to = std::min(at[j].high, high);
    return to > from ? to - from : 0.0;
  };
  addA(row, own(at[row], lowA, highA));
  addB(row + 1, own(at[row + 1], lowB, highB));
  // Down, then up: each walk ends after its first row of no weight or at the array's end.
  for (const LONG step : {LONG{-1}, LONG{1}}) {
    const auto inside = [count](LONG j) { return j >= 0 && j < count; };
    LONG a = row + step;
    LONG b = row + 1 + step;
    bool onA = inside(a);
    bool onB = inside(b);
    while (onA && onB) {
      const double wa = weight(a, lowA, highA);
      const double wb = weight(b, lowB, highB);
      addA(a, wa);
      addB(b, wb);
      a += step;
      b += step;
      onA = !(wa <= 0) && inside(a);
      onB = !(wb <= 0) && inside(b);
    }
    for (; onA; a += step) {
      const double w = weight(a, lowA, highA);
      addA(a, w);
      onA = !(w <= 0) && inside(a + step);
    }
    for (; onB; b += step) {
      const double w = weight(b, lowB, highB);
      addB(b, w);
      onB = !(w <= 0) && inside(b + step);
    }
  }
}

void FTrackAnalysis::SmoothTurns(const PassColumns& pass, LONG period) {
  const LONG half = RoundedIntegerDivision(period, 2, FALSE);
  const std::vector<RowInterval> intervals = GetRowIntervals(half);
  // Each row is read once: the windows overlap about ten rows deep. Full-turn time and radius
  // side by side, summed as one pair.
  const LONG rows = calculation_.GetRowCount();
  std::vector<Pair> values;
  values.reserve(intervals.size());
  for (LONG row = 0; row < rows; ++row)
    values.push_back(Pair{calculation_.GetDecimal(row, pass.fullTurn), calculation_.GetDecimal(row, pass.radius)});
  const Pair* const value = values.data();
  const auto store = [&](LONG row, Pair sums, double weights) {
    calculation_.SetDecimalAt(row, pass.smoothFullTurn, SafeDivide(sums[0], weights, kNoWeight));
    calculation_.SetDecimalAt(row, pass.smoothRadius, SafeDivide(sums[1], weights, kNoWeight));
  };
  RowLoop loop(run_, true);
  for (LONG row = 0; row < rows; row += 2) {
    Pair sumsA{0, 0}, sumsB{0, 0};
    double weightsA = 0, weightsB = 0;
    const auto addA = [&](LONG j, double w) {
      sumsA += value[j] * w;
      weightsA += w;
    };
    if (row + 1 == rows) {
      ForWindowRows(intervals, row, half, addA);
    } else {
      ForWindowRowPair(intervals, row, half, addA, [&](LONG j, double w) {
        sumsB += value[j] * w;
        weightsB += w;
      });
    }
    store(row, sumsA, weightsA);
    if (!loop.Next() || row + 1 == rows) return;
    store(row + 1, sumsB, weightsB);
    if (!loop.Next()) return;
  }
}

int FTrackAnalysis::EnrichTrack(bool withTurnCentres) {
  if (TestFlags(kTrackTourDone | kTrackInterpolated, FALSE)) return 1;
  if (calculation_.GetRowCount() == 0) {
    ReportSystem("TrkAnlys:NrichTrk:E001", StrDescribeFlightRange(range_));
    return 0;
  }
  if (!range_.GetFlight()) return 0;
  FNoProgress unwatched;
  FWorkProgress& progress = run_.progress ? *run_.progress : unwatched;
  progress.Begin(kIdsInterpolatingTrack, (withTurnCentres ? 3 : 2) * calculation_.GetRowCount());
  if (withTurnCentres) SetTurnCentres();
  DoInterpolation();
  flags_ |= kTrackInterpolated;
  SetSmoothTour();
  flags_ |= kTrackTourDone;
  progress.End();
  return 1;
}

void FTrackAnalysis::SetTurnCentres() {
  FFixCursor current(range_);
  FFixCursor previous(current);
  WalkRows(run_, range_, false, current, previous,
           [this](LONG row, const FFixCursor& before, const FFixCursor& at, const FFixCursor& after) {
             const double radius = calculation_.GetDecimal(row, kPass1Radius);
             // A given radius leaves the turn's own estimate unused: FitTurnCircle's circle is
             // then the one of pass 1's bisector.
             const FGridCircle circle =
                 radius > 0 ? GetTurnCircleOfRow(row)
                            : at.FitTurnCircle(before, after, TurnsAsClassified(analysis_.GetWord(row, kPass1Flags)),
                                               nullptr, radius);
             calculation_.SetGridPointAt(row, kTurnCentre, circle.IsDefined() ? circle.GetCentre() : FGridPoint());
           });
}

// The circle about the row's turn centre (as SetTurnCentres finds it) of pass 1's radius; none
// without a radius.
FGridCircle FTrackAnalysis::GetTurnCircleOfRow(LONG row) const {
  const double radius = calculation_.GetDecimal(row, kPass1Radius);
  if (!(radius > 0)) return FGridCircle();
  const BOOL same = TurnsAsClassified(analysis_.GetWord(row, kPass1Flags));
  const FGridCircle circle = GetTurnBisector(pass1Turns_, row, same).CircleOf(radius);
  if (!circle.IsDefined()) return FGridCircle();
  const FGridPoint centre(circle.GetCentre().GetX(), circle.GetCentre().GetY());
  return centre.IsDefined() ? FGridCircle(centre, radius) : FGridCircle();
}

void FTrackAnalysis::DoInterpolation() {
  if (!range_.GetFlight() || calculation_.GetRowCount() == 0 || analysis_.GetRowCount() == 0) return;
  FFixCursor from(range_);
  {
    RowLoop loop(run_, true);
    FFixCursor to(from);
    CurveRoom room;
    const auto small = [](const FGridCircle& circle) {
      return circle.GetRadius() >= 0 && circle.GetRadius() <= kMostCurveRadius;
    };
    // The circle of the last row's next row, which is this row's own: worked out once where two
    // curved gaps meet.
    std::optional<FGridCircle> nextCircle;
    for (LONG row = 0; to.NextBefore(range_.GetHigh()); ++row) {
      std::optional<FGridCircle> ownCircle;
      ownCircle.swap(nextCircle);
      const FGridPoint start = from.GetGridPoint();
      const FGridPoint end = to.GetGridPoint();
      const int gap = to.SecondsSince(from);
      const WORD fromFlags = analysis_.GetWord(row, kPass1Flags);
      const WORD toFlags = analysis_.GetWord(row + 1, kPass1Flags);
      const bool bothRight = (fromFlags & kTurnRight) && (toFlags & kTurnRight);
      const bool bothLeft = (fromFlags & kTurnLeft) && (toFlags & kTurnLeft);
      const bool opposite =
          ((fromFlags & kTurnRight) && (toFlags & kTurnLeft)) || ((fromFlags & kTurnLeft) && (toFlags & kTurnRight));
      const bool far = start.DistanceSquaredTo(end) > kFarSquared;
      WORD mark = far ? kCurveFar : 0;
      std::unique_ptr<FGridPolyline> curve;
      // Only a gap between turning rows is curved: the rows' circles are looked up for it alone.
      if (gap > 1 && !far && (bothRight || bothLeft || opposite)) {
        const FGridCircle& fromCircle = ownCircle ? *ownCircle : ownCircle.emplace(GetTurnCircleOfRow(row));
        const FGridCircle& toCircle = nextCircle.emplace(GetTurnCircleOfRow(row + 1));
        if (fromCircle.IsDefined() && toCircle.IsDefined() && (small(fromCircle) || small(toCircle))) {
          if (opposite) {
            curve = MakeSmoothCurve(room, from, fromCircle, to, toCircle);
            mark |= kCurveSBend;
          } else {
            curve = MakeArcCurve(room, from, fromCircle, to, toCircle, bothRight);
            mark |= kCurveArcBlend;
          }
        }
      }
      // A curve joins the list as it was made, else the line is built where the list keeps it.
      FGridPolyline& polyline = curve ? interpolations_.AddPolyline(std::move(curve)) : interpolations_.AddEmptyPolyline();
      if (polyline.GetCount() == 0) {
        if (gap == 1) {
          // The line's one step: its start, and its end (a fix's whole grid metres, reached
          // exactly) which is taken off below.
          if (start.IsDefined() && end.IsDefined()) polyline.AddPoint(start, TRUE);
        } else {
          FGridLine(start, end).ExtendPolyline(polyline, std::max(gap, 0), TRUE);
        }
        mark |= kCurveStraight;
      }
      analysis_.SetFlagAt(row, kPass1Flags, mark);
      if (polyline.GetCount() > 1) polyline.RemoveTail();
      from = to;
      if (!loop.Next()) break;
    }
  }
  FGridPolyline last;
  last.AddPoint(from.GetGridPoint(), FALSE);
  interpolations_.AddPolyline(last, CString());
  if (static_cast<LONG>(interpolations_.GetCount()) != analysis_.GetRowCount())
    ReportLogic("TrkAnlys:DoInpltn:E001", StrDescribeFlightRange(range_));
}

// Rows come here with gaps of two seconds or more, which an arc steps in three points or more:
// fewer than two is an arc that sweeps nothing or is not one (what IsEmpty finds), told without
// working out the sweep twice.
std::unique_ptr<FGridPolyline> FTrackAnalysis::MakeArcCurve(CurveRoom& room, const FFixCursor& from,
                                                            const FGridCircle& fromCircle, const FFixCursor& to,
                                                            const FGridCircle& toCircle, BOOL clockwise) const {
  const int gap = to.SecondsSince(from);
  const LONG direction = clockwise ? kArcClockwise : 0;
  const FGridLine line1(from.GetGridPoint(), PointTowards(fromCircle, to.GetGridPoint()));
  if (line1.GetLength() < kShortestChord) return nullptr;
  room.first = FGridPolyline();  // an arc that makes no steps leaves the polyline as it was
  FGridArc(line1, fromCircle, direction).ExtendPolylineByCount(room.first, gap, TRUE);
  if (room.first.GetCount() < 2) return nullptr;
  const FGridLine line2(PointTowards(toCircle, from.GetGridPoint()), to.GetGridPoint());
  if (line2.GetLength() < kShortestChord) return nullptr;
  room.second = FGridPolyline();
  FGridArc(line2, toCircle, direction).ExtendPolylineByCount(room.second, gap, TRUE);
  if (room.second.GetCount() < 2) return nullptr;
  // Made in place: the blend is never copied.
  return std::unique_ptr<FGridPolyline>(new FGridPolyline(room.first.GetMerged(room.second)));
}

std::unique_ptr<FGridPolyline> FTrackAnalysis::MakeSmoothCurve(CurveRoom& room, const FFixCursor& from,
                                                               const FGridCircle& fromCircle, const FFixCursor& to,
                                                               const FGridCircle& toCircle) const {
  if (analysis_.GetRowCount() == 0) return nullptr;
  const FGridPoint p1 = from.GetGridPoint();
  const FGridPoint p2 = to.GetGridPoint();
  const double dx = p2.GetX() - p1.GetX();
  const double dy = p2.GetY() - p1.GetY();
  const double d2 = dx * dx + dy * dy;
  const double r1 = fromCircle.GetRadius();
  const double r2 = toCircle.GetRadius();
  const double theta1 = Bearing(p1, fromCircle.GetCentre());
  const double theta2 = Bearing(toCircle.GetCentre(), p2);
  const double c1 = std::cos(theta1), s1 = std::sin(theta1), c2 = std::cos(theta2), s2 = std::sin(theta2);
  if (c1 == 1 && c2 == 1) return nullptr;
  const double k = SafeDivide(r1, r2, kNoWeight);
  const double m = 1 + s1 * s2 - c1 * c2;
  const double b = (dx * c2 + dy * s2) + k * (dx * c1 + dy * s1);
  const double rho1 =
      std::sqrt(SafeDivide(b * b, m * m, kNoWeight) - SafeDivide(-k * d2 / 2, m, kNoWeight)) - SafeDivide(b, m, kNoWeight);
  if (!(rho1 >= 0)) {
    CString detail;
    detail.Format(" %g %g %g", rho1, m, c1 * c2);
    ReportLogic("TrkAnlys:MkeSCrve:E001A", StrDescribeFixCursor(from) + detail);
    return nullptr;
  }
  const double rho2 =
      SafeDivide(d2 / 2 - rho1 * (dx * c1 + dy * s1), rho1 * (1 - c1 * c2 - s1 * s2) + dx * c2 + dy * s2, kNoWeight);
  if (rho2 < 0) {
    CString detail;
    detail.Format(" %g", rho2);
    ReportLogic("TrkAnlys:MkeSCrve:E001B", StrDescribeFixCursor(from) + detail);
    return nullptr;
  }
  const FGridPoint o1(p1.GetX() + rho1 * c1, p1.GetY() + rho1 * s1);
  const FGridPoint o2(p2.GetX() - rho2 * c2, p2.GetY() - rho2 * s2);
  const FGridCircle k1(o1, rho1);
  const FGridCircle k2(o2, rho2);
  const LONG row = GetRow(static_cast<DWORD>(from.GetRecordNumber()));
  const LONG direction1 = (analysis_.GetWord(row, kPass1Flags) & kTurnRight) ? kArcClockwise : 0;
  const LONG direction2 = (analysis_.GetWord(row + 1, kPass1Flags) & kTurnRight) ? kArcClockwise : 0;
  const FGridArc arc1(FGridLine(p1, PointTowards(k1, o2)), k1, direction1);
  const FGridArc arc2(FGridLine(PointTowards(k2, o1), p2), k2, direction2);
  // Neither arc empty (FGridArc::IsEmpty), each sweep worked out once.
  const double sweep1 = arc1.GetValidSweep();
  if (sweep1 <= 0) return nullptr;
  const double sweep2 = arc2.GetValidSweep();
  if (sweep2 <= 0) return nullptr;
  const int gap = to.SecondsSince(from);
  FGridPolyline& both = room.first;
  both = FGridPolyline();
  arc1.ExtendPolylineBySweep(both, sweep1, gap, TRUE);
  if (both.GetCount() >= 2) both.RemoveTail();
  arc2.ExtendPolylineBySweep(both, sweep2, gap, FALSE);
  auto output = std::make_unique<FGridPolyline>();
  output->Reserve((both.GetCount() + 1) / 2);
  for (int i = 0; i < both.GetCount(); i += 2) output->AddPoint(both.GetAt(i), FALSE);
  return output;
}

// The tour's windows slid instead of walked, where that gives the walk's numbers exactly: with
// times rising and each row's interval within its window rising with them, a window's rows are
// one run (from the first whose interval ends after the window starts to the last whose
// interval begins before it ends) and only rows at its ends are clipped. Coordinates, altitudes
// and weights of whole numbers below 2^31 (as fixes hold them) make every product and every
// partial sum of the walk a whole number below 2^53: exact in any order, so the walk's doubles
// are these sums. False, and nothing summed, when any of that does not hold.
bool FTrackAnalysis::SlideTourWindows(const std::vector<RowInterval>& rows, const std::vector<TourValues>& values,
                                      LONG half, std::vector<TourSums>& sums) {
  const size_t n = rows.size();
  constexpr double kWholeLimit = 2147483648.0;
  // A window then holds under 4 × half rows of weight up to 2 × half: its sums stay below 2^53,
  // and those over the whole flight within 64 bits.
  if (n != values.size() || n == 0 || n > 10000000 || half <= 0 || half > 100) return false;
  const auto whole = [kWholeLimit](double v) { return std::trunc(v) == v && std::fabs(v) < kWholeLimit; };
  for (size_t i = 0; i < n; ++i) {
    const RowInterval& r = rows[i];
    if (!whole(r.time) || !whole(r.low) || !whole(r.high) || !(r.low < r.high)) return false;
    if (i > 0 && !(rows[i - 1].time < r.time && rows[i - 1].low <= r.low && rows[i - 1].high <= r.high)) return false;
    for (const double v : values[i])
      if (!whole(v)) return false;
  }
  using Whole = std::int64_t;
  // Running sums of value × whole weight, and of the weights, over rows 0 .. k - 1.
  std::vector<std::array<Whole, 4>> running(n + 1);
  for (size_t k = 0; k < n; ++k) {
    const Whole w = static_cast<Whole>(rows[k].high - rows[k].low);
    for (int c = 0; c < 3; ++c) running[k + 1][c] = running[k][c] + static_cast<Whole>(values[k][c]) * w;
    running[k + 1][3] = running[k][3] + w;
  }
  sums.resize(n);
  size_t first = 0;
  size_t last = 0;
  for (size_t r = 0; r < n; ++r) {
    const double start = rows[r].time - half;
    const double end = rows[r].time + half;
    while (rows[first].high <= start) ++first;
    last = std::max(last, r);
    while (last + 1 < n && rows[last + 1].low < end) ++last;
    std::array<Whole, 4> total;
    for (int c = 0; c < 4; ++c) total[c] = running[last + 1][c] - running[first][c];
    // Rows that begin before the window or end after it weigh only their part within it.
    const auto clip = [&](size_t j, double outside) {
      const Whole cut = static_cast<Whole>(outside);
      for (int c = 0; c < 3; ++c) total[c] -= static_cast<Whole>(values[j][c]) * cut;
      total[3] -= cut;
    };
    for (size_t j = first; j <= last && rows[j].low < start; ++j) clip(j, start - rows[j].low);
    for (size_t j = last + 1; j-- > first && rows[j].high > end;) clip(j, rows[j].high - end);
    sums[r] = TourSums{static_cast<double>(total[0]), static_cast<double>(total[1]), static_cast<double>(total[2]),
                       static_cast<double>(total[3])};
  }
  return true;
}

void FTrackAnalysis::SetSmoothTour() {
  // Each fix is read once: the windows overlap about 120 rows deep. Bare coordinates (a point
  // object carries a name to copy), with the altitude beside them.
  std::vector<TourValues> values;
  values.reserve(static_cast<size_t>(tour_.GetRowCount()));
  FFixCursor fix(range_);
  for (LONG row = 0; row < tour_.GetRowCount() && !fix.IsUnpositioned(); ++row, fix.Next()) {
    const FGridPoint point = fix.GetGridPoint();
    values.push_back(TourValues{point.GetX(), point.GetY(), fix.GetAltitude(0)});
  }
  if (static_cast<LONG>(values.size()) != tour_.GetRowCount()) return;
  const std::vector<RowInterval> intervals = GetRowIntervals(kTourHalfWindow);
  if (intervals.size() != values.size()) return;
  std::vector<TourSums> sums;
  if (!SlideTourWindows(intervals, values, kTourHalfWindow, sums)) WalkTourWindows(intervals, values, sums);
  RowLoop loop(run_, true);
  for (LONG row = 0; row < tour_.GetRowCount(); ++row) {
    const TourSums& sum = sums[static_cast<size_t>(row)];
    tour_.SetGridPointAt(row, kTourPoint,
                         FGridPoint(SafeDivide(sum[0], sum[3], kNoWeight), SafeDivide(sum[1], sum[3], kNoWeight)));
    tour_.SetDecimalAt(row, kTourAltitude, SafeDivide(sum[2], sum[3], kNoWeight));
    if (!loop.Next()) return;
  }
}

void FTrackAnalysis::WalkTourWindows(const std::vector<RowInterval>& intervals, const std::vector<TourValues>& values,
                                     std::vector<TourSums>& sums) {
  // The point, and the altitude beside a 1 whose sum is the weights' (w × 1 is w).
  struct Sample {
    Pair point;
    Pair altitudeAndOne;
  };
  std::vector<Sample> samples;
  samples.reserve(values.size());
  for (const TourValues& v : values) samples.push_back(Sample{Pair{v[0], v[1]}, Pair{v[2], 1.0}});
  const Sample* const sample = samples.data();
  struct Sums {
    Pair point{0, 0};
    Pair altitudeAndWeights{0, 0};
  };
  const auto keep = [&](LONG row, const Sums& s) {
    sums[static_cast<size_t>(row)] = TourSums{s.point[0], s.point[1], s.altitudeAndWeights[0], s.altitudeAndWeights[1]};
  };
  const LONG rows = static_cast<LONG>(intervals.size());
  sums.resize(intervals.size());
  for (LONG row = 0; row < rows; row += 2) {
    Sums a, b;
    const auto addA = [&](LONG j, double w) {
      a.point += sample[j].point * w;
      a.altitudeAndWeights += sample[j].altitudeAndOne * w;
    };
    if (row + 1 == rows) {
      ForWindowRows(intervals, row, kTourHalfWindow, addA);
      keep(row, a);
      break;
    }
    ForWindowRowPair(intervals, row, kTourHalfWindow, addA, [&](LONG j, double w) {
      b.point += sample[j].point * w;
      b.altitudeAndWeights += sample[j].altitudeAndOne * w;
    });
    keep(row, a);
    keep(row + 1, b);
  }
}
