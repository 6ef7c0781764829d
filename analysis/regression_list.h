#pragma once
// FRegressionList: owning copies of points and keeping the running sums of least-squares
// regression (Σx, Σy, Σxy, Σx², Σy²) equal to the sums over the points it holds, so that
// slopes, correlation and the regression lines' directions cost nothing to ask.
#include <span>

#include "geo/dec_point_list.h"
#include "geo/vector.h"

// The running sums alone, for the correlation of points that need not be kept: the list's
// sums and arithmetic, without a copy of each point. The list keeps its sums in one.
class FRegressionSums {
 public:
  // An undefined point is not summed.
  void Add(const FDecPoint& point);
  // The point's terms taken away again.
  void Take(const FDecPoint& point);
  void Clear() { *this = FRegressionSums(); }
  int GetCount() const { return count_; }
  // FRegressionList::GetCorrelation of the same points; -1 where the list reports a negative
  // product instead (ask the list for its report).
  double GetCorrelation() const;
  // Sxx, Syy and Sxy of n points.
  double GetSxx(double n) const;
  double GetSyy(double n) const;
  double GetSxy(double n) const;
  double GetSumX() const { return sumX_; }
  double GetSumY() const { return sumY_; }
  double GetSumXY() const { return sumXY_; }
  double GetSumXX() const { return sumXX_; }
  double GetSumYY() const { return sumYY_; }
  // The five sums to the log.
  void Log() const;

 private:
  // Adds (sign 1) or takes away (sign -1) the point's terms.
  void Sum(const FDecPoint& point, double sign);

  double sumX_ = 0;
  double sumY_ = 0;
  double sumXY_ = 0;
  double sumXX_ = 0;
  double sumYY_ = 0;
  int count_ = 0;
};

class FRegressionList : public FDecPointList {
 public:
  FRegressionList() = default;
  FRegressionList(const FRegressionList& other);
  // The points of the list from the start index to its end (none when the index names no
  // point).
  FRegressionList(FDecPointList& points, int start);
  // The points with the sums they were gathered with: sums that points were taken from keep
  // their own rounding, which the points summed afresh would not.
  FRegressionList(std::span<const FDecPoint> points, const FRegressionSums& sums);
  FRegressionList& operator=(const FRegressionList& other);
  ~FRegressionList() override = default;

  int RemoveAll() override;
  // An undefined point is neither summed nor kept.
  void Add(const FDecPoint& point);
  // The oldest (head) and the newest (tail) point taken off; the undefined point (reported)
  // from an empty list, the sums then left alone.
  FDecPoint Pop();
  FDecPoint Remove();

  // y on x (Sxy / Sxx) and x on y (Sxy / Syy); 1.0 for an empty list.
  double GetSlope() const;
  double GetInverseSlope() const;
  // |r|; 0 for two points or fewer.
  double GetCorrelation() const;
  // The undefined point for an empty list.
  FDecPoint GetMeanPoint() const;
  // The largest distance of a point from the mean point; -1.0 for an empty list.
  double GetMaximumDistance() const;
  // Tail minus head.
  double GetDeltaX() const;
  double GetDeltaY() const;
  double GetDeltaLength() const;
  // Unit vectors along the y-on-x and x-on-y lines, pointing from head towards tail, and along
  // their sum.
  FVector GetDirection() const;
  FVector GetInverseDirection() const;
  FVector GetMeanDirection() const;
  // The list to the trace and its statistics to the log; the point count as text.
  CString Trace() const;
  const FRegressionSums& GetSums() const { return sums_; }

 private:
  // The taken point's terms subtracted, or the site reported for an undefined one.
  FDecPoint Taken(const FDecPoint& point, const char* site);
  double GetSxx() const;
  double GetSyy() const;
  double GetSxy() const;
  // The line's angle turned to point from head to tail.
  FVector Along(double angle, double slopeOfYOnX) const;

  FRegressionSums sums_;
};
