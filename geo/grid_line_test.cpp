/*
 * Checks grid lines, and briefly grid boxes and vectors, against figures that can be worked out by
 * hand. Each test builds its own objects, so none depends on another or on their order. The cases
 * favour limits: undefined or coinciding ends, horizontal and vertical lines, and points just
 * inside or outside a tolerance.
 */
#include "geo/grid_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/pointer_list.h"
#include "geo/grid_box.h"
#include "geo/grid_rect.h"
#include "geo/grid_vector.h"

namespace {

FGridLine Line(double x1, double y1, double x2, double y2) { return FGridLine(FGridPoint(x1, y1), FGridPoint(x2, y2)); }

// Only x and y are compared, so a differing name goes unnoticed. Callers widen the tolerance to
// 1e-6 for computed feet and offset lines.
void ExpectPoint(const FDecPoint& point, double x, double y, double tolerance = 1e-9) {
  EXPECT_NEAR(point.GetX(), x, tolerance);
  EXPECT_NEAR(point.GetY(), y, tolerance);
}

TEST(GridLine, SlopesAreLimited) {
  struct Case {
    FGridLine line;
    double slope, inverse;
  };
  // Slopes are capped at 1000000 instead of becoming infinite. For a horizontal line the inverse
  // takes its sign from the direction, and a run of 1e-9 with a rise of 1 is capped one way, yet
  // exact the other.
  for (const Case& c : {Case{Line(0, 0, 0, 5), 1000000, 0}, Case{Line(0, 0, 4, 0), 0, 1000000},
                        Case{Line(4, 0, 0, 0), 0, -1000000}, Case{Line(0, 0, 1e-9, 1), 1000000, 1e-9},
                        Case{Line(0, 0, 2, -1), -0.5, -2}}) {
    EXPECT_DOUBLE_EQ(c.line.GetSlope(), c.slope);
    EXPECT_DOUBLE_EQ(c.line.GetInverseSlope(), c.inverse);
  }
  EXPECT_TRUE(Line(0, 0, 1, 1).HasSameSlope(Line(5, 0, 6, 1)));
  EXPECT_FALSE(Line(0, 0, 1, 1).HasSameSlope(Line(0, 0, 1, -1)));
  // The slopes differ by 0.00001, which kSlopeTolerance must continue to cover.
  EXPECT_TRUE(Line(0, 0, 1, 1).HasSameSlope(Line(0, 0, 1, 1.00001)));
  EXPECT_TRUE(Line(0, 0, 0, 1).HasSameInverseSlope(Line(3, 0, 3, -7)));
}

TEST(GridLine, LengthsAndSpans) {
  // Ends 0.05 apart count as one point and 0.2 apart do not, the limit being 0.1.
  EXPECT_FALSE(Line(0, 0, 0.05, 0).HasLength());
  EXPECT_FALSE(Line(1, 1, 1, 1).HasLength());
  EXPECT_FALSE(FGridLine(FGridPoint(), FGridPoint(1, 1)).HasLength());
  EXPECT_TRUE(Line(0, 0, 0.2, 0).HasLength());
  EXPECT_EQ(Line(0, 0, 3, 4).GetLength(), 5);
  // The undefined line gives 0 from GetLength but -1 from Length, so a caller that looks for -1
  // has to use Length.
  EXPECT_EQ(FGridLine().GetLength(), 0);
  EXPECT_EQ(FGridLine().Length(), -1);
  EXPECT_EQ(FGridLine().GetLengthSquared(), 0);
  EXPECT_EQ(Line(0, 0, 3, -4).GetDeltaY(), -4);
  // The order of the ends does not matter, and the end value 1 itself is included.
  EXPECT_TRUE(Line(5, 0, 1, 0).SpansX(1));
  EXPECT_FALSE(Line(5, 0, 1, 0).SpansX(0.99));
  EXPECT_TRUE(Line(0, -2, 0, 2).SpansY(0));
}

TEST(GridLine, AnglesAndExitSides) {
  // Opposite directions are pi apart as directions but 0 apart as lines.
  EXPECT_NEAR(Line(0, 0, 1, 0).GetAngleBetween(Line(0, 0, -1, 0)), kPi, 1e-9);
  EXPECT_NEAR(Line(0, 0, 1, 0).GetAngleBetweenLines(Line(0, 0, -1, 0)), 0, 1e-9);
  EXPECT_NEAR(Line(0, 0, 1, 1).GetAngleBetween(Line(0, 0, -1, -1)), kPi, 1e-9);
  // Across -pi..pi the shorter way round.
  EXPECT_NEAR(Line(0, 0, -1, 0.1).GetAngleBetween(Line(0, 0, -1, -0.1)), 2 * std::atan(0.1), 1e-9);
  EXPECT_NEAR(Line(0, 0, 1, 0).GetAngleBetweenLines(Line(0, 0, 0, 1)), kPi / 2, 1e-9);
  EXPECT_EQ(FGridLine().GetAngleBetween(Line(0, 0, 1, 0)), 0);

  struct Case {
    FGridLine line;
    int sides;
  };
  // Due east, north and west lie on the borders between branches and give 12, 6 and 3, so changing
  // a <= to < in GetExitSides would show up here.
  for (const Case& c : {Case{Line(0, 0, 1, 0), 12}, Case{Line(0, 0, 0, 1), 6}, Case{Line(0, 0, -1, 0), 3},
                        Case{Line(0, 0, 0, -1), 12},  // -1.5707963267948966 lies above the program's -1.5707963268
                        Case{Line(0, 0, -1, -2), 9}, Case{Line(0, 0, -1, 1), 3}, Case{FGridLine(), 0}}) {
    EXPECT_EQ(c.line.GetExitSides(), c.sides);
  }
}

TEST(GridLine, PerpendicularsAndOffsets) {
  const FGridLine line = Line(0, 0, 100, 0);
  const FGridLine foot = line.GetPerpendicularFrom(FGridPoint(50, 20), TRUE);
  ExpectPoint(foot.GetStart(), 50, 20);
  ExpectPoint(foot.GetEnd(), 50, 0, 1e-6);
  // The foot would be at x = 150, past the end at 100, so it exists only when the unbounded line
  // is asked for.
  EXPECT_TRUE(line.GetPerpendicularFrom(FGridPoint(150, 20), TRUE).GetEnd().IsUndefined());
  ExpectPoint(line.GetPerpendicularFrom(FGridPoint(150, 20), FALSE).GetEnd(), 150, 0, 1e-6);
  // A line with coinciding ends has no direction; its single point serves as the foot.
  ExpectPoint(Line(3, 3, 3, 3).GetPerpendicularFrom(FGridPoint(0, 0), TRUE).GetEnd(), 3, 3);

  const FGridLine left = line.GetOffsetLeft(10);
  ExpectPoint(left.GetStart(), 0, 10, 1e-6);
  ExpectPoint(left.GetEnd(), 100, 10, 1e-6);
  const FGridLine right = line.GetOffsetRight(10);
  ExpectPoint(right.GetStart(), 0, -10, 1e-6);
  ExpectPoint(right.GetEnd(), 100, -10, 1e-6);
  // A negative distance to the left lands on the right.
  ExpectPoint(line.GetOffsetLeft(-10).GetStart(), 0, -10, 1e-6);
  EXPECT_TRUE(FGridLine().GetOffsetLeft(1).GetStart().IsUndefined());
}

TEST(GridLine, CopiesShiftsAndLists) {
  const FGridLine named(FGridPoint(1, 2, 3, "a"), FGridPoint(4, 6, 5, "b"), "leg");
  const FGridLine copy(named, CString());
  EXPECT_EQ(copy.GetName(), "leg");
  EXPECT_EQ(copy.GetStartPoint().GetName(), "a");
  EXPECT_EQ(FGridLine(named, "other").GetName(), "other");
  // A rectangle also serves as the two-point item: its corners (0, 10) and (10, 0) become start
  // and end.
  const FGridLine fromRect(FGridRect(FGridPoint(0, 10), FGridPoint(10, 0)), "side");
  ExpectPoint(fromRect.GetEnd(), 10, 0);

  FGridLine shifted = named;
  shifted -= FGridPoint(1, 2);
  ExpectPoint(shifted.GetStart(), 0, 0);
  ExpectPoint(shifted.GetEnd(), 3, 4);
  EXPECT_TRUE(shifted.GetName().IsEmpty());
  // Subtracting an undefined point leaves the ends undefined rather than unmoved.
  EXPECT_TRUE((named - FGridPoint()).GetEnd().IsUndefined());
  // Equality ignores the names of the line and its ends, but the order of the ends counts.
  EXPECT_TRUE(named == Line(1, 2, 4, 6));
  EXPECT_FALSE(named == Line(4, 6, 1, 2));
  ExpectPoint(named.Reversed().GetStart(), 4, 6);
  ExpectPoint(named.GetCentre(), 2.5, 4);

  FObjectList lines;
  AddGridLineToList(lines, named, "copy");
  AddGridLineToList(lines, FGridLine(FGridPoint(), FGridPoint(1, 1)), "no");
  ASSERT_EQ(lines.GetCount(), 1);
  // The cast holds because AddGridLineToList puts FGridLine copies into the list.
  EXPECT_EQ(static_cast<FGridLine*>(lines.GetHeadOrNull())->GetName(), "copy");

  // The ends span x 2 to 5 and y -1 to 3; a margin of 1 makes that 1 to 6 and -2 to 4, with the
  // top left corner first.
  const FGridRect bounds = Line(5, -1, 2, 3).GetBoundsWithMargin(1);
  ExpectPoint(bounds.GetFirst(), 1, 4);
  ExpectPoint(bounds.GetSecond(), 6, -2);
}

TEST(GridLine, CrossingsAndAxes) {
  EXPECT_FALSE(Line(0, 0, 10, 10).IsParallel(Line(0, 10, 10, 0)));
  ExpectPoint(Line(0, 0, 10, 10).Intersection(Line(0, 10, 10, 0), TRUE), 5, 5);
  EXPECT_TRUE(Line(0, 0, 10, 10).IsParallel(Line(0, 1, 10, 11)));
  // The second line is parallel but shifted up by 1; the next pair lies on one line, and the gap
  // between the segments does not matter.
  EXPECT_FALSE(Line(0, 0, 10, 10).IsCollinear(Line(0, 1, 10, 11)));
  EXPECT_TRUE(Line(0, 0, 10, 10).IsCollinear(Line(20, 20, 30, 30)));
  ExpectPoint(Line(0, 5, 10, 5).Intersection(Line(3, 0, 3, 10), TRUE), 3, 5);
  ExpectPoint(Line(3, 0, 3, 10).Intersection(Line(0, 5, 10, 5), TRUE), 3, 5);
  // The lines meet at x = 12, beyond the end at 10, so the point counts only without the segment
  // restriction.
  EXPECT_TRUE(Line(0, 5, 10, 5).Intersection(Line(12, 0, 12, 10), TRUE).IsUndefined());
  ExpectPoint(Line(0, 5, 10, 5).Intersection(Line(12, 0, 12, 10), FALSE), 12, 5);
  // The single point (2, 2) is also the midpoint of the other line, the one place where a
  // degenerate line crosses.
  ExpectPoint(Line(2, 2, 2, 2).Intersection(Line(0, 0, 4, 4), TRUE), 2, 2);
  EXPECT_TRUE(Line(0, 0, 10, 0).Intersection(FGridLine(), FALSE).IsUndefined());

  EXPECT_TRUE(Line(3, 0, 3, 10).GetYAxisCrossing().IsUndefined());
  EXPECT_TRUE(Line(0, 5, 10, 5).GetXAxisCrossing().IsUndefined());
  // A vertical line has no single y for an x, so a fixed number stands for "no answer" and must be
  // tested for before use.
  EXPECT_EQ(Line(3, 0, 3, 10).GetYAtX(1), -2147483647.0);
  EXPECT_EQ(Line(0, 5, 10, 5).GetXAtY(1), -2147483647.0);
  // The slope is 20 / 10 = 2, so x = 3 gives 1 + 2 × 3 = 7.
  EXPECT_DOUBLE_EQ(Line(0, 1, 10, 21).GetYAtX(3), 7);
  EXPECT_TRUE(Line(0, 5, 10, 5).IsHorizontal());
  EXPECT_TRUE(Line(3, 0, 3, 10).IsVertical());
}

TEST(GridLine, NearnessAndSnapping) {
  const FGridLine line = Line(0, 0, 10, 0);
  struct Case {
    double x, y;
    bool contained;
  };
  // At height 1 the detour is 2 × sqrt(26) - 10, about 0.198, and at (11, 0) it is 11 + 1 - 10 =
  // 2; both exceed 0.1.
  for (const Case& c : {Case{5, 0, true}, Case{5, 0.7, true}, Case{5, 1, false}, Case{11, 0, false}, Case{0, 0, true}})
    EXPECT_EQ(line.ContainsPoint(FGridPoint(c.x, c.y)), c.contained) << c.x << "," << c.y;
  EXPECT_FALSE(line.ContainsPoint(FGridPoint()));
  EXPECT_FALSE(FGridLine().ContainsPoint(FGridPoint(0, 0)));

  EXPECT_NEAR(line.DistanceToPoint(FGridPoint(5, 3), TRUE), 3, 1e-6);
  EXPECT_EQ(line.DistanceToPoint(FGridPoint(15, 3), TRUE), -1);
  EXPECT_TRUE(line.IsNearPoint(FGridPoint(5, 3), TRUE, 3.0001));
  EXPECT_FALSE(line.IsNearPoint(FGridPoint(5, 3), TRUE, 2.9));
  EXPECT_TRUE(line.IsNearPoint(FGridPoint(12, 0), TRUE, 2));  // near the end, beyond the segment
  EXPECT_FALSE(line.IsNearPoint(FGridPoint(13, 0), TRUE, 2));
  // The point is 3 from the nearer end but on the unbounded line, so its distance there is 0.
  EXPECT_TRUE(line.IsNearPoint(FGridPoint(13, 0), FALSE, 0.5));
  // A negative distance is refused even for a point on the line.
  EXPECT_FALSE(line.IsNearPoint(FGridPoint(5, 0), TRUE, -1));

  ExpectPoint(line.SnapPoint(FGridPoint(5, 0.05), TRUE, 0.1), 5, 0, 1e-6);
  // The foot at x = 10.05 is outside the segment, so the end, 0.05 away, is taken instead.
  ExpectPoint(line.SnapPoint(FGridPoint(10.05, 0), TRUE, 0.1), 10, 0);
  EXPECT_TRUE(line.SnapPoint(FGridPoint(5, 0.2), TRUE, 0.1).IsUndefined());
  EXPECT_TRUE(line.SnapPoint(FGridPoint(20, 0), TRUE, 0.1).IsUndefined());
  ExpectPoint(line.SnapPoint(FGridPoint(20, 0.05), FALSE, 0.1), 20, 0, 1e-6);

  ExpectPoint(line.GetPointBeyond(5, FALSE), 15, 0);
  ExpectPoint(line.GetPointBeyond(5, TRUE), -5, 0, 1e-9);
  EXPECT_TRUE(FGridLine().GetPointBeyond(5, FALSE).IsUndefined());
}

TEST(GridBox, EdgesAtTheirWidths) {
  const FGridBox box(FGridPoint(0, 0), FGridPoint(0, 50), 5, 2, "corridor");
  EXPECT_EQ(box.GetName(), "corridor");
  // Looking north from start to end, the left width 5 leads to x = -5 and the right width 2 to x =
  // 2.
  ExpectPoint(box.GetLeftEdge().GetStart(), -5, 0, 1e-6);
  ExpectPoint(box.GetLeftEdge().GetEnd(), -5, 50, 1e-6);
  ExpectPoint(box.GetRightEdge().GetEnd(), 2, 50, 1e-6);
  const FGridBox none;
  EXPECT_EQ(none.GetLeftWidth(), -1);
  EXPECT_EQ(none.GetRightWidth(), -1);
  EXPECT_FALSE(none.HasBothEnds());
  FGridBox copy;
  copy = box;
  EXPECT_EQ(copy.GetRightWidth(), 2);
  EXPECT_EQ(copy.GetName(), "corridor");
}

TEST(GridVector, FromLinesAndOrigins) {
  // A magnitude of -1 takes the line's whole length, here 5, and -1 passed to GetGridEndPoint goes
  // the vector's own magnitude.
  const FGridVector along(Line(1, 1, 4, 5), -1);
  EXPECT_EQ(along.GetMagnitude(), 5);
  ExpectPoint(along.GetGridOrigin(), 1, 1);
  ExpectPoint(along.GetGridEndPoint(-1), 4, 5);
  // Half of the length 5 covers half the way: 1 + 1.5 = 2.5 and 1 + 2 = 3.
  const FGridVector shorter(Line(1, 1, 4, 5), 2.5);
  ExpectPoint(shorter.GetGridEndPoint(-1), 2.5, 3);
  const FGridVector east(FVector(2, 0), FGridPoint(1, 1));
  ExpectPoint(east.GetGridEndPoint(-1), 3, 1);
}

}  // namespace
