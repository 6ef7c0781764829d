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
      : FGridLine(start, end, name), LeftWidth(leftWidth), RightWidth(rightWidth) {}
  FGridBox(const FGridBox&) = default;
  FGridBox& operator=(const FGridBox&) = default;
  ~FGridBox() override = default;

  double GetLeftWidth() const { return LeftWidth; }
  double GetRightWidth() const { return RightWidth; }
  // The two side lines, in the box's direction.
  FGridLine GetLeftEdge() const { return GetOffsetLeft(LeftWidth); }
  FGridLine GetRightEdge() const { return GetOffsetRight(RightWidth); }
  // The outline: the left edge from start to end, then the right edge back, repeats skipped.
  FGridPolygon GetPolygon() const;

 private:
  double LeftWidth = -1;
  double RightWidth = -1;
};
