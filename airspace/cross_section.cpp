#include "airspace/cross_section.h"

#include "geo/grid_line.h"

namespace {

FGridLine Arm(const FGridPoint& centre, const FDecPoint& end, double width) {
  const FGridLine towards(centre, end);
  if (!towards.HasBothEnds()) return FGridLine();
  return FGridLine(centre, towards.PointFromStart(width));
}

}  // namespace

FCrossSection::FCrossSection(const FGridPoint& centre, const FDecPoint& leftEnd, const FDecPoint& rightEnd)
    : FItem(0, centre.Format()), centre_(centre), leftEnd_(leftEnd), rightEnd_(rightEnd),
      leftWidth_(FGridLine(centre, leftEnd).GetLength()), rightWidth_(FGridLine(centre, rightEnd).GetLength()) {}

BOOL FCrossSection::SetLeftEnd(const FDecPoint& point) {
  if (!point.IsDefined()) return FALSE;
  leftEnd_ = point;
  return TRUE;
}

BOOL FCrossSection::SetRightEnd(const FDecPoint& point) {
  if (!point.IsDefined()) return FALSE;
  rightEnd_ = point;
  return TRUE;
}

BOOL FCrossSection::FixLeftEnd(const FDecPoint& point) {
  if (!SetLeftEnd(point)) return FALSE;
  leftFixed_ = 1;
  return TRUE;
}

BOOL FCrossSection::FixRightEnd(const FDecPoint& point) {
  if (!SetRightEnd(point)) return FALSE;
  rightFixed_ = 1;
  return TRUE;
}

FGridLine FCrossSection::GetLeftArm() const { return Arm(centre_, leftEnd_, leftWidth_); }
FGridLine FCrossSection::GetRightArm() const { return Arm(centre_, rightEnd_, rightWidth_); }
