#pragma once
// FDecTwoPoint: an item with a first and a second point, the common part of lines (start,
// end) and rectangles (left-top corner, right-bottom corner).
#include "geo/dec_point.h"

class FDecTwoPoint : public FItem {
 public:
  FDecTwoPoint() = default;
  FDecTwoPoint(const FDecPoint& first, const FDecPoint& second, const CString& name = CString())
      : FItem(0, name), first_(first), second_(second) {}
  FDecTwoPoint(const FDecTwoPoint&) = default;
  FDecTwoPoint& operator=(const FDecTwoPoint& other);
  ~FDecTwoPoint() override = default;

  const FDecPoint& GetFirst() const { return first_; }
  const FDecPoint& GetSecond() const { return second_; }
  FDecPoint CopyFirstDecPoint() const { return first_; }
  FDecPoint GetBottomRight() const { return second_; }

  double Width() const { return second_.GetX() - first_.GetX(); }
  double Left() const { return first_.GetX(); }
  double Right() const { return second_.GetX(); }
  double Top() const { return first_.GetY(); }
  double Bottom() const { return second_.GetY(); }

  BOOL HasBothEnds() const { return first_.IsDefined() && second_.IsDefined(); }

 protected:
  FDecPoint first_;
  FDecPoint second_;
};
