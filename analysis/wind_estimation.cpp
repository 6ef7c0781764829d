// The estimating constructor of FWindEstimate and its steps: the centres of one circling span
// collected until they lie on a significant line, the radius search, the speed along the
// drift line, and calm air.
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "analysis/correlation.h"
#include "analysis/regression_list.h"
#include "analysis/structure_array.h"
#include "analysis/track_analysis.h"
#include "analysis/wind_average.h"
#include "analysis/wind_average_list.h"
#include "analysis/wind_estimate.h"
#include "flight/fix_cursor.h"
#include "flight/turn_bisector.h"
#include "foundation/digit_picture.h"
#include "foundation/dword_option.h"
#include "foundation/reporting.h"
#include "geo/geometry_constants.h"
#include "geo/grid_circle.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

namespace {

constexpr int kLeastCentres = 6;
constexpr double kFullTurn = 6.283185307;
constexpr double kTwoFullTurns = 12.566370614;
constexpr double kRadiusSteps = 25;

// Rows (i - n, i - 1): the last n rows before row i, or row i - 1 alone for an empty list.
FIntegerRange RowsBefore(LONG row, LONG count) { return FIntegerRange(std::min(row - count, row - 1), row - 1); }

// The angle turned about: the wind blows from where the centres drift away.
double Reverse(double angle) { return NormaliseAngle(angle > 0 ? angle - kPi : angle + kPi); }

// The turn of a window of rows that mostly grows by one row at its end: the single-precision sum
// then adds that row alone, which is the sum of the range in its order; any other window is
// summed afresh.
class TurnWindow {
 public:
  TurnWindow(const FStructureArray* analysis, LONG column) : analysis_(analysis), column_(column) {}

  double Between(LONG first, LONG last) {
    if (!analysis_) return 0.0;
    if (first == first_ && last == last_ + 1 && first_ >= 0 && last_ >= first_ && last < analysis_->GetRowCount()) {
      sum_ += analysis_->GetFloat(last, column_);
    } else {
      sum_ = analysis_->GetFloatSum(FIntegerRange(first, last), column_);
      first_ = first;
    }
    last_ = last;
    return sum_;
  }

 private:
  const FStructureArray* analysis_;
  LONG column_;
  LONG first_ = -1;
  LONG last_ = -2;
  float sum_ = 0.0f;
};

// The points a circle's search gathers one row at a time, taking the oldest or the newest off
// again: kept in an array beside the running sums a regression list keeps (added to and taken
// from in the same order), so that the list, a heap object a point, is made once at the end.
class RegressionWindow {
 public:
  // Room for the rows of most circling spans, so that few windows copy their points to grow.
  RegressionWindow() { points_.reserve(128); }

  // An undefined point is neither summed nor kept.
  void Add(const FDecPoint& point) {
    if (point.IsUndefined()) return;
    sums_.Add(point);
    points_.push_back(point);
  }
  // The oldest and the newest point taken off.
  void Pop() {
    if (GetCount() == 0) return;
    sums_.Take(points_[head_++]);
  }
  void Remove() {
    if (GetCount() == 0) return;
    sums_.Take(points_.back());
    points_.pop_back();
  }
  LONG GetCount() const { return static_cast<LONG>(points_.size() - head_); }
  FRegressionList ToList() const { return FRegressionList(Held(), sums_); }

  // Both the whole window and its newest kLeastCentres points correlate significantly. A
  // correlation the sums cannot give (a negative product) is the list's, which reports it.
  bool IsSignificantFit() const {
    const int count = static_cast<int>(GetCount());
    const double whole = sums_.GetCorrelation();
    if (!FCorrelation(whole >= 0 ? whole : ToList().GetCorrelation()).IsSignificant(count)) return false;
    if (count < kLeastCentres) return FCorrelation(0.0).IsSignificant(kLeastCentres);
    const std::span<const FDecPoint> newest = Held().last(kLeastCentres);
    FRegressionSums sums;
    for (const FDecPoint& point : newest) sums.Add(point);
    const double correlation = sums.GetCorrelation();
    if (correlation >= 0) return FCorrelation(correlation).IsSignificant(kLeastCentres);
    FRegressionList list;
    for (const FDecPoint& point : newest) list.Add(point);
    return FCorrelation(list.GetCorrelation()).IsSignificant(kLeastCentres);
  }

 private:
  std::span<const FDecPoint> Held() const { return std::span<const FDecPoint>(points_).subspan(head_); }

  std::vector<FDecPoint> points_;
  size_t head_ = 0;
  FRegressionSums sums_;
};

// The centres FindSteadyCircles weighs, as bare coordinates: a regression list's point is an
// object with a name, allocated and copied. The mean is the list's, from its sums of x and y
// added to and taken from in the same order; the walks are its GetMaximumDistance.
class SteadyCentres {
 public:
  // An undefined point is neither summed nor kept.
  void Add(const FDecPoint& point) {
    if (point.IsUndefined()) return;
    Sum(point.GetX(), point.GetY(), 1);
    points_.push_back({point.GetX(), point.GetY()});
    if (boxHeld_) box_.Extend(points_.back());
  }
  // The oldest and the newest point taken off.
  void Pop() {
    if (GetCount() == 0) return;
    Sum(points_[head_].x, points_[head_].y, -1);
    ++head_;
    boxHeld_ = false;
  }
  void Remove() {
    if (GetCount() == 0) return;
    Sum(points_.back().x, points_.back().y, -1);
    points_.pop_back();
    boxHeld_ = false;
  }
  LONG GetCount() const { return static_cast<LONG>(points_.size() - head_); }
  // GetMaximumDistance() <= limit, the walk left at the first point that settles it false.
  bool IsWithinDistance(double limit) {
    if (GetCount() == 0) return -1.0 <= limit;
    // A calm span asks again with each new centre: the far corner of the centres' box, within
    // the limit, settles it without the walk. Rounding keeps the order of differences, so no
    // centre's distance as the walk works it out exceeds the corner's. The box is dropped when
    // a centre is taken off and made again once a walk finds the centres calm.
    const FDecPoint mean = GetMean();
    if (boxHeld_ && !mean.IsUndefined()) {
      const double x = std::fabs(mean.GetX() - box_.lowX) > std::fabs(mean.GetX() - box_.highX) ? box_.lowX : box_.highX;
      const double y = std::fabs(mean.GetY() - box_.lowY) > std::fabs(mean.GetY() - box_.highY) ? box_.lowY : box_.highY;
      if (std::sqrt(SquaredDistance(mean, Point{x, y})) <= limit) return true;
    }
    double largest = 0;
    const bool within = Walk([&](double squared) {
      if (squared > largest) {
        largest = squared;
        if (std::sqrt(largest) > limit) return false;
      }
      return true;
    });
    const bool calm = within && std::sqrt(largest) <= limit;
    if (calm && !boxHeld_) RebuildBox();
    return calm;
  }
  // The largest distance of a point from the mean; -1.0 without points.
  double GetMaximumDistance() const {
    if (GetCount() == 0) return -1.0;
    double largest = 0;
    Walk([&](double squared) {
      if (squared > largest) largest = squared;
      return true;
    });
    return std::sqrt(largest);
  }

 private:
  struct Point {
    double x, y;
  };
  // The bounds of the held points.
  struct Box {
    double lowX = INFINITY, highX = -INFINITY, lowY = INFINITY, highY = -INFINITY;
    void Extend(const Point& p) {
      lowX = std::min(lowX, p.x);
      highX = std::max(highX, p.x);
      lowY = std::min(lowY, p.y);
      highY = std::max(highY, p.y);
    }
  };
  void Sum(double x, double y, double sign) {
    sumX_ += sign * x;
    sumY_ += sign * y;
  }
  void RebuildBox() {
    box_ = Box();
    for (size_t i = head_; i < points_.size(); ++i) box_.Extend(points_[i]);
    boxHeld_ = true;
  }
  FDecPoint GetMean() const {
    const double n = static_cast<double>(GetCount());
    return FDecPoint(sumX_ / n, sumY_ / n);
  }
  static double SquaredDistance(const FDecPoint& mean, const Point& p) {
    const double dx = mean.GetX() - p.x;
    const double dy = mean.GetY() - p.y;
    return dx * dx + dy * dy;
  }
  // Each point's squared distance from the mean (0 from an undefined mean) until visit says no.
  template <typename Visit>
  bool Walk(Visit visit) const {
    const FDecPoint mean = GetMean();
    const bool undefined = mean.IsUndefined();
    for (size_t i = head_; i < points_.size(); ++i)
      if (!visit(undefined ? 0.0 : SquaredDistance(mean, points_[i]))) return false;
    return true;
  }

  std::vector<Point> points_;
  size_t head_ = 0;
  Box box_;
  bool boxHeld_ = true;
  double sumX_ = 0;
  double sumY_ = 0;
};

}  // namespace

struct FWindEstimate::CircleTurns {
  struct Row {
    FTurnBisector bisector;
    LONG time;
  };
  bool walked = false;
  std::vector<Row> rows;
};

FWindEstimate::FWindEstimate(FTrackAnalysis* owner, const FWindAverageList* averages, LONG timeColumn,
                             LONG flagColumn, LONG turnColumn, LONG radiusColumn, LONG centreColumn, LONG startRow,
                             double spanRadius, double zeroWindFactor)
    : FWindVector(owner),
      timeColumn_(timeColumn),
      flagColumn_(flagColumn),
      turnColumn_(turnColumn),
      radiusColumn_(radiusColumn),
      centreColumn_(centreColumn),
      duration_(-1) {
  if (!owner_) return;
  const WORD flags = GetRowFlags(startRow);
  if (!(flags & (kSpanFirstRow | kSpanFurtherRow))) {
    ReportLogic("WndEst:Cstr:E001", StrJoin(StrTraceLong(startRow), StrTraceLong(flagColumn), StrTraceWord(flags)));
    return;
  }
  spanRadius_ = spanRadius;
  zeroWindThreshold_ = spanRadius * zeroWindFactor;
  FRegressionList centres = CollectCircle(startRow);
  if (flags_ & kWindDirectionFound) SearchRadius(centres, averages);
  const LONG count = static_cast<LONG>(centres.GetCount());
  if (circleRange_.GetHighInt() - count + 1 < startRow) {
    ReportLogic("WndEst:Cstr:E002", StrJoin(StrTraceRange(circleRange_), StrTraceLong(count), StrTraceLong(startRow)));
    return;
  }
  if (flags_ & kWindDirectionFound) EstimateSpeed(centres, circleRange_.GetHighInt() + 1);
  if (!(flags_ & kWindSpeedFound)) FindSteadyCircles(startRow);
  if (const FStructureArray* calculation = GetCalculationArray())
    meanRadius_ = calculation->GetDecimalMean(rowRange_, radiusColumn_);
  ComputeDuration();
}

WORD FWindEstimate::GetRowFlags(LONG row) const {
  const FStructureArray* analysis = GetAnalysisArray();
  return analysis ? analysis->GetWord(row, flagColumn_) : 0;
}

FDecPoint FWindEstimate::GetCentre(LONG row) const {
  const FStructureArray* calculation = GetCalculationArray();
  const FGridPoint centre = calculation->GetGridPoint(row, centreColumn_);
  return FDecPoint(centre.GetX(), centre.GetY(), calculation->GetInteger(row, timeColumn_));
}

FRegressionList FWindEstimate::CollectCircle(LONG startRow) {
  const LONG rows = GetAnalysisArray()->GetRowCount();
  TurnWindow turn(GetAnalysisArray(), turnColumn_);
  RegressionWindow window;
  LONG row = startRow;
  for (; row < rows; ++row) {
    if (row > startRow && !(GetRowFlags(row) & kSpanFurtherRow)) break;
    window.Add(GetCentre(row));
    const LONG count = window.GetCount();
    if (count < kLeastCentres || turn.Between(row - count + 1, row) < kFullTurn) continue;
    if (window.IsSignificantFit()) {
      flags_ |= kWindDirectionFound;
    } else if (flags_ & kWindDirectionFound) {
      window.Remove();
      break;
    } else {
      window.Pop();
    }
  }
  FRegressionList centres = window.ToList();
  if (flags_ & kWindDirectionFound) SetVector(magnitude_, Reverse(centres.GetMeanDirection().GetAngleValue()));
  angleCorrelation_ = centres.GetCorrelation();
  spread_ = centres.GetMaximumDistance();
  rowRange_ = RowsBefore(row, static_cast<LONG>(centres.GetCount()));
  circleRange_ = rowRange_;
  return centres;
}

void FWindEstimate::SearchRadius(FRegressionList& centres, const FWindAverageList* averages) {
  double best = angleCorrelation_;
  bestRadius_ = spanRadius_;
  const double step = spanRadius_ / kRadiusSteps;
  FRegressionList trial;
  const bool traced = FFlagOption("REPORTS,Analysis,0,windcalc").IsSet();
  const CircleTurns turns = FindCircleTurns(averages);
  // A trial's centres are summed, not kept: only their correlation counts. The list is made
  // when the trace wants its line or the sums meet the case the list reports.
  const auto trialCorrelation = [&](double radius) {
    if (!traced && radius > 0) {
      FRegressionSums sums;
      if (turns.walked)
        for (const CircleTurns::Row& row : turns.rows) sums.Add(row.bisector.CentreOf(radius));
      const double correlation = sums.GetCorrelation();
      if (correlation >= 0) return correlation;
    }
    RecomputeCentres(trial, averages, turns, radius, traced);
    return trial.GetCorrelation();
  };
  for (double radius = spanRadius_ - step; radius > 0; radius -= step) {
    const double correlation = trialCorrelation(radius);
    if (correlation <= best) break;
    best = correlation;
    bestRadius_ = radius;
  }
  for (double radius = spanRadius_ + step; radius <= 2 * spanRadius_; radius += step) {
    const double correlation = trialCorrelation(radius);
    if (correlation <= best) break;
    best = correlation;
    bestRadius_ = radius;
  }
  if (angleCorrelation_ < best) {
    firstAngleCorrelation_ = angleCorrelation_;
    RecomputeCentres(centres, averages, turns, bestRadius_, traced);
    SetVector(magnitude_, Reverse(centres.GetMeanDirection().GetAngleValue()));
    angleCorrelation_ = centres.GetCorrelation();
    spread_ = centres.GetMaximumDistance();
  }
}

template <typename Visit>
bool FWindEstimate::WalkCircle(const FWindAverageList* averages, Visit visit) const {
  if (!owner_ || !GetAnalysisArray()) return false;
  CFlight* flight = owner_->GetRange().GetFlight();
  const DWORD lastFix = owner_->GetFixIndex(circleRange_.GetHighInt());
  FFixCursor current(flight, static_cast<LONG>(owner_->GetFixIndex(circleRange_.GetLowInt())));
  if (current.IsUnpositioned()) return false;
  FFixCursor previous(current);
  if (!previous.Previous()) return false;
  FFixCursor next(current);
  while (next.Next() && static_cast<DWORD>(current.GetRecordNumber()) <= lastFix) {
    const LONG row = owner_->GetRow(static_cast<DWORD>(current.GetRecordNumber()));
    const LONG previousRow = owner_->GetRow(static_cast<DWORD>(previous.GetRecordNumber()));
    // Before the flying range there is no classified direction to compare.
    const WORD previousFlags = previousRow >= 0 ? GetRowFlags(previousRow) : 0;
    const BOOL same = ((previousFlags & 0x000C) >> 2) == (GetRowFlags(row) & 0x0003);
    const FVector* wind = averages ? averages->GetAverageAt(row) : nullptr;
    visit(current, previous, next, same, wind, row);
    previous = current;
    current = next;
  }
  return true;
}

FWindEstimate::CircleTurns FWindEstimate::FindCircleTurns(const FWindAverageList* averages) const {
  CircleTurns turns;
  // The drift of a wind is worked out once for the fixes under it.
  const FVector* driftWind = nullptr;
  std::optional<FWindDrift> drift;
  turns.walked = WalkCircle(averages, [&](const FFixCursor& current, const FFixCursor& previous, const FFixCursor& next,
                                          BOOL same, const FVector* wind, LONG row) {
    const LONG time = GetCalculationArray()->GetInteger(row, timeColumn_);
    // The pass's geometry found the same corners under the same wind.
    if (const std::optional<FTurnBisector> held = owner_->GetPassTurnBisector(flagColumn_, row, same)) {
      turns.rows.push_back(CircleTurns::Row{*held, time});
      return;
    }
    if (wind && wind != driftWind) drift.emplace(*wind);
    driftWind = wind;
    const FWindDrift* const moved = wind ? &*drift : nullptr;
    turns.rows.push_back(CircleTurns::Row{FindTurnBisector(current, previous, next, same, moved), time});
  });
  return turns;
}

void FWindEstimate::RecomputeCentres(FRegressionList& centres, const FWindAverageList* averages,
                                     const CircleTurns& turns, double trialRadius, bool traced) {
  centres.RemoveAll();
  if (trialRadius > 0) {
    if (!turns.walked) return;
    for (const CircleTurns::Row& row : turns.rows)
      centres.Add(FDecPoint(row.bisector.CentreOf(trialRadius), row.time, CString()));
  } else {
    const bool walked =
        WalkCircle(averages, [&](const FFixCursor& current, const FFixCursor& previous, const FFixCursor& next,
                                 BOOL same, const FVector* wind, LONG row) {
          const FGridCircle circle = current.FitTurnCircle(previous, next, same, wind, trialRadius);
          centres.Add(FDecPoint(circle.GetCentre(), GetCalculationArray()->GetInteger(row, timeColumn_), CString()));
        });
    if (!walked) return;
  }
  if (traced) {
    const CString line[] = {
        FormatByPicture(static_cast<double>(owner_->GetFixIndex(circleRange_.GetLowInt())), "000000"),
        FormatByPicture(circleRange_.GetHighInt() - circleRange_.GetLowInt() + 1, "22220"),
        FormatByPicture(spanRadius_, "222220"),
        FormatByPicture(angleCorrelation_, "20.000"),
        FormatByPicture(trialRadius, "222220"),
        FormatByPicture(centres.GetCorrelation(), "20.000")};
    calculationLines_.AddTail(StrJoin(line[0], line[1], line[2], line[3], line[4], line[5]));
  }
}

void FWindEstimate::EstimateSpeed(FRegressionList& centres, LONG endRow) {
  const FDecPoint mean = centres.GetMeanPoint();
  const double along = centres.GetMeanDirection().GetAngleValue();
  const double length = centres.GetDeltaLength();
  const FDecPoint start(mean.GetX() - length * std::cos(along), mean.GetY() - length * std::sin(along));
  RegressionWindow progress;
  const LONG count = static_cast<LONG>(centres.GetCount());
  POSITION pos = centres.GetHeadPosition();
  TurnWindow turn(GetAnalysisArray(), turnColumn_);
  LONG row = endRow - count;
  for (; row <= endRow - 1; ++row) {
    if (!pos) {
      ReportLogic("WndEst:EstSpeed:E001", CString());
      return;
    }
    const auto* centre = static_cast<const FDecPoint*>(FPointerList::ElementAt(centres.GetNext(pos)));
    const double distance = std::fabs((centre->GetX() - start.GetX()) * std::cos(along) +
                                      (centre->GetY() - start.GetY()) * std::sin(along));
    progress.Add(FDecPoint(static_cast<double>(static_cast<DWORD>(centre->GetId())), distance));
    const LONG n = progress.GetCount();
    if (n < kLeastCentres || turn.Between(row - n + 1, row) < kFullTurn) continue;
    if (progress.IsSignificantFit()) {
      flags_ |= kWindSpeedFound;
    } else if (flags_ & kWindSpeedFound) {
      progress.Remove();
      break;
    } else {
      progress.Pop();
    }
  }
  if (!(flags_ & kWindSpeedFound)) return;
  const FRegressionList kept = progress.ToList();
  const double slope = kept.GetSlope();
  SetVector(std::fabs(slope), slope < 0 ? Reverse(angle_) : angle_);
  rowRange_ = RowsBefore(row, static_cast<LONG>(kept.GetCount()));
  speedCorrelation_ = kept.GetCorrelation();
}

BOOL FWindEstimate::FindSteadyCircles(LONG startRow) {
  const LONG rows = GetAnalysisArray()->GetRowCount();
  SteadyCentres steady;
  bool calm = false;
  TurnWindow turn(GetAnalysisArray(), turnColumn_);
  LONG row = startRow;
  for (; row < rows; ++row) {
    if (row > startRow && !(GetRowFlags(row) & kSpanFurtherRow)) break;
    steady.Add(GetCalculationArray()->GetGridPoint(row, centreColumn_));
    const LONG count = steady.GetCount();
    if (count < kLeastCentres || turn.Between(row - count + 1, row) < kTwoFullTurns) continue;
    if (steady.IsWithinDistance(zeroWindThreshold_)) {
      calm = true;
    } else if (calm) {
      steady.Remove();
      break;
    } else {
      steady.Pop();
    }
  }
  if (!calm) return FALSE;
  flags_ |= kWindCalm;
  SetVector(0, 0);
  spread_ = steady.GetMaximumDistance();
  rowRange_ = RowsBefore(row, steady.GetCount());
  return TRUE;
}
