#pragma once
// FDecTwoPoint: an item with a first and a second point, the common part of lines (start,
// end) and rectangles (left-top corner, right-bottom corner).
#include "geo/dec_point.h"

class FDecTwoPoint : public FItem {
 public:
  FDecTwoPoint() = default;
  FDecTwoPoint(const FDecPoint& first, const FDecPoint& second, const CString& name = CString())
      : FItem(0, name), First(first), Second(second) {}
  FDecTwoPoint(const FDecTwoPoint&) = default;
  FDecTwoPoint& operator=(const FDecTwoPoint& other);
  ~FDecTwoPoint() override = default;

  const FDecPoint& GetFirst() const { return First; }
  const FDecPoint& GetSecond() const { return Second; }
  FDecPoint CopyFirstDecPoint() const { return First; }
  FDecPoint GetBottomRight() const { return Second; }

  double Width() const { return Second.GetX() - First.GetX(); }
  double Left() const { return First.GetX(); }
  double Right() const { return Second.GetX(); }
  double Top() const { return First.GetY(); }
  double Bottom() const { return Second.GetY(); }

  BOOL HasBothEnds() const { return First.IsDefined() && Second.IsDefined(); }

 protected:
  FDecPoint First;
  FDecPoint Second;
};
