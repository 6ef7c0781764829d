#include "analysis/regression_list.h"

#include <cmath>

#include "analysis/correlation.h"
#include "foundation/digit_picture.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "geo/geometry_constants.h"
#include "messages/application.h"
#include "messages/object_describers.h"
#include "messages/trace_format.h"

namespace {

constexpr double kQuotientLimit = 1000000.0;

// Adds (sign 1) or takes away (sign -1) a point's terms.
void SumTerms(double x, double y, double sign, double& sumX, double& sumY, double& sumXY, double& sumXX,
              double& sumYY) {
  sumX += sign * x;
  sumY += sign * y;
  sumXY += sign * x * y;
  sumXX += sign * x * x;
  sumYY += sign * y * y;
}

// Sxx, Syy or Sxy of n points from their sums.
double Centred(double sumPQ, double sumP, double sumQ, double n) { return sumPQ - sumP * sumQ / n; }

}  // namespace

void FRegressionSums::Add(const FDecPoint& point) {
  if (point.IsUndefined()) return;
  SumTerms(point.GetX(), point.GetY(), 1, sumX_, sumY_, sumXY_, sumXX_, sumYY_);
  ++count_;
}

double FRegressionSums::GetCorrelation() const {
  if (count_ <= 2) return 0.0;
  const double n = static_cast<double>(count_);
  const double sxy = Centred(sumXY_, sumX_, sumY_, n);
  const double product =
      SafeDivide(sxy, Centred(sumXX_, sumX_, sumX_, n), kQuotientLimit) * SafeDivide(sxy, Centred(sumYY_, sumY_, sumY_, n), kQuotientLimit);
  return product >= 0 ? std::sqrt(product) : -1.0;
}

FRegressionList::FRegressionList(const FRegressionList& other) : FDecPointList() { *this = other; }

FRegressionList::FRegressionList(FDecPointList& points, int start) {
  FConstantCursor cursor(&points, start);
  for (; cursor.IsPositioned(); cursor.Next()) Add(*static_cast<const FDecPoint*>(cursor.GetCurrent()));
}

FRegressionList& FRegressionList::operator=(const FRegressionList& other) {
  if (this == &other) return *this;
  FDecPointList::operator=(other);
  sumX_ = other.sumX_;
  sumY_ = other.sumY_;
  sumXY_ = other.sumXY_;
  sumXX_ = other.sumXX_;
  sumYY_ = other.sumYY_;
  return *this;
}

int FRegressionList::RemoveAll() {
  sumX_ = sumY_ = sumXY_ = sumXX_ = sumYY_ = 0;
  return FDecPointList::RemoveAll();
}

void FRegressionList::Sum(const FDecPoint& point, double sign) {
  SumTerms(point.GetX(), point.GetY(), sign, sumX_, sumY_, sumXY_, sumXX_, sumYY_);
}

void FRegressionList::Add(const FDecPoint& point) {
  if (point.IsUndefined()) return;
  Sum(point, 1);
  FDecPointList::Add(point, CString());
}

FDecPoint FRegressionList::Taken(const FDecPoint& point, const char* site) {
  if (point.IsDefined())
    Sum(point, -1);
  else
    ReportLogic(site, StrDescribePointerList(this));
  return point;
}

FDecPoint FRegressionList::Pop() { return Taken(RemoveHead(), "RgrsnLst:Pop:E001"); }

FDecPoint FRegressionList::Remove() { return Taken(RemoveTail(), "RgrsnLst:Rmve:E001"); }

double FRegressionList::GetSxx() const { return Centred(sumXX_, sumX_, sumX_, static_cast<double>(GetCount())); }
double FRegressionList::GetSyy() const { return Centred(sumYY_, sumY_, sumY_, static_cast<double>(GetCount())); }
double FRegressionList::GetSxy() const { return Centred(sumXY_, sumX_, sumY_, static_cast<double>(GetCount())); }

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
  return FDecPoint(sumX_ / n, sumY_ / n);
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
  if (slope == 0) return Along(kHalfPi, HUGE_VAL);
  return Along(std::atan(1 / slope), 1 / slope);
}

FVector FRegressionList::GetMeanDirection() const {
  FVector sum = GetDirection();
  sum.Add(GetInverseDirection());
  return FVector(1, sum.GetAngleValue());
}

CString FRegressionList::Trace() const {
  const FDecPoint mean = GetMeanPoint();
  WriteLogLine(StrDescribePointerList(this));
  WriteLogLine(StrTraceDouble(mean.GetX()) + " " + StrTraceDouble(mean.GetY()) + " " + StrTraceDouble(GetSlope()) +
               " " + StrTraceDouble(GetInverseSlope()));
  WriteLogLine(StrTraceDouble(sumX_) + " " + StrTraceDouble(sumY_));
  WriteLogLine(StrTraceDouble(sumXY_) + " " + StrTraceDouble(sumXX_) + " " + StrTraceDouble(sumYY_));
  return FormatByPicture(static_cast<double>(GetCount()), "9999999990");
}
