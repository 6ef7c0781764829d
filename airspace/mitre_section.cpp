/*
 * Works out the ends of a cross section where two route boxes meet, all within the constructor.
 * With one box missing it copies the other's end and stops. Otherwise it sets the mitred ends
 * first, then measures the turn, and only a sharp turn goes on to add an arc or to overwrite the
 * mitre with a square end.
 */
#include "airspace/mitre_section.h"

#include <cmath>

#include "geo/dec_polyline.h"
#include "geo/grid_box.h"

namespace {

constexpr double kHalfTurn = 3.14159265358979323846;

BOOL IsMissing(const FGridBox& piece) { return !piece.HasBothEnds(); }

double Direction(const FGridLine& line) {
  return std::atan2(line.GetEndPoint().GetY() - line.GetStartPoint().GetY(),
                    line.GetEndPoint().GetX() - line.GetStartPoint().GetX());
}

// The crossing of the two lines taken whole, else the fallback.
FGridPoint Mitre(const FGridLine& a, const FGridLine& b, const FGridPoint& fallback) {
  const FGridPoint crossing = a.Intersection(b, FALSE);
  return crossing.IsDefined() ? crossing : fallback;
}

FGridCircle AboutCentre(const FGridPoint& centre, const FGridPoint& start) {
  return FGridCircle(centre, FGridLine(centre, start).GetLength());
}

}  // namespace

FMitreSection::FMitreSection(const FGridBox& first, const FGridBox& second)
    : FCrossSection(FGridPoint(), FDecPoint(), FDecPoint()) {
  auto squareEndOfFirst = [&] {
    SetSection(first.GetEndPoint(), first.GetLeftEdge().GetEndPoint(), first.GetRightEdge().GetEndPoint(),
               first.GetLeftWidth(), first.GetRightWidth());
  };
  if (IsMissing(first)) {
    SetSection(second.GetStartPoint(), second.GetLeftEdge().GetStartPoint(), second.GetRightEdge().GetStartPoint(),
               second.GetLeftWidth(), second.GetRightWidth());
    return;
  }
  if (IsMissing(second)) {
    squareEndOfFirst();
    return;
  }
  const FGridLine firstLeft = first.GetLeftEdge(), firstRight = first.GetRightEdge();
  const FGridLine secondLeft = second.GetLeftEdge(), secondRight = second.GetRightEdge();
  SetSection(first.GetEndPoint(), Mitre(firstLeft, secondLeft, firstLeft.GetEndPoint()),
             Mitre(firstRight, secondRight, firstRight.GetEndPoint()), first.GetLeftWidth(), first.GetRightWidth());

  // The difference of two atan2 angles can come near a full turn either way, so it is brought back
  // to within half a turn. Headings of 170 and then -170 degrees differ by -340, which becomes 20:
  // a plain bend, not a sharp one.
  double turn = Direction(second) - Direction(first);
  while (turn > kHalfTurn) turn -= 2 * kHalfTurn;
  while (turn < -kHalfTurn) turn += 2 * kHalfTurn;
  if (std::fabs(turn) < kSharpTurn) return;

  const FGridPolygon polygon = first.GetPolygon();
  // On a left turn the second piece's left start corner falls back inside the first piece, so the
  // corner found inside tells the inner side.
  const BOOL turnsLeft = polygon.Contains(secondLeft.GetStartPoint());
  const BOOL turnsRight = polygon.Contains(secondRight.GetStartPoint());
  const BOOL innerLeft = firstLeft.Intersection(secondLeft, TRUE).IsDefined();
  const BOOL innerRight = firstRight.Intersection(secondRight, TRUE).IsDefined();
  if (turnsLeft && innerLeft) {
    // Both arcs run clockwise about the joint, so the right one starts at the second piece and the
    // left one at the first. Turning from east to north, the right arc goes from the east corner
    // round to the south one.
    rightArc_ = FGridArc(FDecLine(secondRight.GetStartPoint(), firstRight.GetEndPoint()),
                         AboutCentre(first.GetEndPoint(), secondRight.GetStartPoint()), kArcClockwise);
  } else if (turnsRight && innerRight) {
    leftArc_ = FGridArc(FDecLine(firstLeft.GetEndPoint(), secondLeft.GetStartPoint()),
                        AboutCentre(first.GetEndPoint(), firstLeft.GetEndPoint()), kArcClockwise);
  } else {
    squareEndOfFirst();
    squareEnd_ = 1;
  }
}
