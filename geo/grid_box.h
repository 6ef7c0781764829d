#pragma once
// FGridBox: a segment with a width on each side, a section of a corridor (airspace segments
// with widths, NOTAM routes). The widths are measured from the line looking from start to end;
// the default box has an undefined line and both widths -1.
#include "geo/grid_line.h"

class FGridPolygon;

class FGridBox : public FGridLine {
 public:
  FGridBox() = default;
  FGridBox(const FDecPoint& start, const FDecPoint& end, double leftWidth, double rightWidth,
           const CString& name = CString())
      : FGridLine(start, end, name), leftWidth_(leftWidth), rightWidth_(rightWidth) {}
  FGridBox(const FGridBox&) = default;
  FGridBox& operator=(const FGridBox&) = default;
  ~FGridBox() override = default;

  double GetLeftWidth() const { return leftWidth_; }
  double GetRightWidth() const { return rightWidth_; }
  // The two side lines, in the box's direction.
  FGridLine GetLeftEdge() const { return GetOffsetLeft(leftWidth_); }
  FGridLine GetRightEdge() const { return GetOffsetRight(rightWidth_); }
  // The outline: the left edge from start to end, then the right edge back, repeats skipped.
  FGridPolygon GetPolygon() const;

 private:
  double leftWidth_ = -1;
  double rightWidth_ = -1;
};
