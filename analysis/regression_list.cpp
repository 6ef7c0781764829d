/*
 * Fits straight lines through a list of points by keeping five sums in step with it, so that
 * slopes, correlation and directions need no walk over the points. Points enter through Add and
 * leave through Pop or Remove, which pass them to Taken to subtract their terms. The list's own
 * count serves as n, so list and sums must hold the same points. The slopes feed the correlation
 * and, turned by Along, the directions.
 */
#include "analysis/regression_list.h"

#include <cmath>

#include "analysis/correlation.h"
#include "foundation/digit_picture.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "geo/geometry_constants.h"
#include "messages/object_describers.h"
#include "messages/run_log.h"
#include "messages/trace_format.h"

namespace {

constexpr double kQuotientLimit = 1000000.0;

// Sxx, Syy or Sxy of n points from their sums.
double Centred(double sumPQ, double sumP, double sumQ, double n) { return sumPQ - sumP * sumQ / n; }

}  // namespace

// The point (3, 5) moves the sums by 3, 5, 15, 9 and 25, up or down with the sign. count_ is left
// to Add and Take.
void FRegressionSums::Sum(const FDecPoint& point, double sign) {
  const double x = point.GetX(), y = point.GetY();
  sumX_ += sign * x;
  sumY_ += sign * y;
  sumXY_ += sign * x * y;
  sumXX_ += sign * x * x;
  sumYY_ += sign * y * y;
}

void FRegressionSums::Add(const FDecPoint& point) {
  if (point.IsUndefined()) return;
  Sum(point, 1);
  ++count_;
}

void FRegressionSums::Take(const FDecPoint& point) {
  Sum(point, -1);
  --count_;
}

// For (0,0), (1,1), (2,2), (3,3) this is 14 - 6 * 6 / 4 = 5. An n of 0 would give 0 / 0, so the
// callers here turn an empty set away first.
double FRegressionSums::GetSxx(double n) const { return Centred(sumXX_, sumX_, sumX_, n); }
double FRegressionSums::GetSyy(double n) const { return Centred(sumYY_, sumY_, sumY_, n); }
double FRegressionSums::GetSxy(double n) const { return Centred(sumXY_, sumX_, sumY_, n); }

void FRegressionSums::Log() const {
  WriteLogLine(StrTraceDouble(sumX_) + " " + StrTraceDouble(sumY_));
  WriteLogLine(StrTraceDouble(sumXY_) + " " + StrTraceDouble(sumXX_) + " " + StrTraceDouble(sumYY_));
}

// The slope of y on x times that of x on y is r squared; the root loses the sign, so a falling
// line also gives 1.
double FRegressionSums::GetCorrelation() const {
  if (count_ <= 2) return 0.0;
  const double n = static_cast<double>(count_);
  const double sxy = GetSxy(n);
  const double product = SafeDivide(sxy, GetSxx(n), kQuotientLimit) * SafeDivide(sxy, GetSyy(n), kQuotientLimit);
  return product >= 0 ? std::sqrt(product) : -1.0;
}

FRegressionList::FRegressionList(const FRegressionList& other) : FDecPointList() { *this = other; }

FRegressionList::FRegressionList(FDecPointList& points, int start) {
  FConstantCursor cursor(&points, start);
  for (; cursor.IsPositioned(); cursor.Next()) Add(*static_cast<const FDecPoint*>(cursor.GetCurrent()));
}

// Calls the base class's Add, because this class's own would sum the points a second time. The
// sums are taken as given and must belong to exactly these points.
FRegressionList::FRegressionList(std::span<const FDecPoint> points, const FRegressionSums& sums) : sums_(sums) {
  for (const FDecPoint& point : points) FDecPointList::Add(point, CString());
}

FRegressionList& FRegressionList::operator=(const FRegressionList& other) {
  if (this == &other) return *this;
  FDecPointList::operator=(other);
  sums_ = other.sums_;
  return *this;
}

int FRegressionList::RemoveAll() {
  sums_.Clear();
  return FDecPointList::RemoveAll();
}

void FRegressionList::Add(const FDecPoint& point) {
  if (point.IsUndefined()) return;
  sums_.Add(point);
  FDecPointList::Add(point, CString());
}

// The point has already left the list when this runs. Add never summed an undefined one, so
// subtracting it would put the sums out of step.
FDecPoint FRegressionList::Taken(const FDecPoint& point, const char* site) {
  if (point.IsDefined())
    sums_.Take(point);
  else
    ReportLogic(site, StrDescribePointerList(this));
  return point;
}

FDecPoint FRegressionList::Pop() { return Taken(RemoveHead(), "RgrsnLst:Pop:E001"); }

FDecPoint FRegressionList::Remove() { return Taken(RemoveTail(), "RgrsnLst:Rmve:E001"); }

double FRegressionList::GetSxx() const { return sums_.GetSxx(static_cast<double>(GetCount())); }
double FRegressionList::GetSyy() const { return sums_.GetSyy(static_cast<double>(GetCount())); }
double FRegressionList::GetSxy() const { return sums_.GetSxy(static_cast<double>(GetCount())); }

double FRegressionList::GetSlope() const {
  return IsEmpty() ? 1.0 : SafeDivide(GetSxy(), GetSxx(), kQuotientLimit);
}

double FRegressionList::GetInverseSlope() const {
  return IsEmpty() ? 1.0 : SafeDivide(GetSxy(), GetSyy(), kQuotientLimit);
}

double FRegressionList::GetCorrelation() const {
  if (GetCount() <= 2) return 0.0;
  const double product = GetSlope() * GetInverseSlope();
  if (product >= 0) return std::sqrt(product);
  Trace();
  ReportLogic("RgrsnLst:GetCrln:E001", StrTraceInt(static_cast<int>(GetCount())));
  return 0.0;
}

FDecPoint FRegressionList::GetMeanPoint() const {
  if (IsEmpty()) return FDecPoint::Undefined();
  const double n = static_cast<double>(GetCount());
  return FDecPoint(sums_.GetSumX() / n, sums_.GetSumY() / n);
}

double FRegressionList::GetMaximumDistance() const {
  if (IsEmpty()) return -1.0;
  const FDecPoint mean = GetMeanPoint();
  double largest = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* point = static_cast<const FDecPoint*>(ElementAt(GetNext(pos)));
    const double squared = mean.DistanceSquaredTo(*point);
    if (squared > largest) largest = squared;
  }
  return std::sqrt(largest);
}

double FRegressionList::GetDeltaX() const { return GetTail().GetX() - GetHead().GetX(); }
double FRegressionList::GetDeltaY() const { return GetTail().GetY() - GetHead().GetY(); }
double FRegressionList::GetDeltaLength() const { return std::hypot(GetDeltaX(), GetDeltaY()); }

// atan gives angles that point towards growing x, so the list's ends decide whether to turn round.
// A flat line is judged by x, a steep one by y. From (0,0) to (-3,6) the slope is -2 and y grows,
// so -1.11 becomes 2.03.
FVector FRegressionList::Along(double angle, double slopeOfYOnX) const {
  bool reverse;
  if (std::fabs(slopeOfYOnX) <= 1)
    reverse = GetDeltaX() < 0;
  else if (slopeOfYOnX >= 0)
    reverse = GetDeltaY() < 0;
  else
    reverse = GetDeltaY() >= 0;
  if (reverse) angle = NormaliseAngle(angle > 0 ? angle - kPi : angle + kPi);
  return FVector(1, angle);
}

FVector FRegressionList::GetDirection() const {
  const double slope = GetSlope();
  return Along(std::atan(slope), slope);
}

FVector FRegressionList::GetInverseDirection() const {
  const double slope = GetInverseSlope();
  // A slope of 0 cannot be inverted; the infinite slope stands for an upright line and makes Along
  // judge by y.
  if (slope == 0) return Along(kHalfPi, HUGE_VAL);
  return Along(std::atan(1 / slope), 1 / slope);
}

FVector FRegressionList::GetMeanDirection() const {
  FVector sum = GetDirection();
  // Adding unit vectors gives the bisector; averaging the angles would turn 3.1 and -3.1 into 0,
  // the opposite way.
  sum.Add(GetInverseDirection());
  return FVector(1, sum.GetAngleValue());
}

CString FRegressionList::Trace() const {
  const FDecPoint mean = GetMeanPoint();
  WriteLogLine(StrDescribePointerList(this));
  WriteLogLine(StrTraceDouble(mean.GetX()) + " " + StrTraceDouble(mean.GetY()) + " " + StrTraceDouble(GetSlope()) +
               " " + StrTraceDouble(GetInverseSlope()));
  sums_.Log();
  return FormatByPicture(static_cast<double>(GetCount()), "9999999990");
}
