// Outline geometry of command lists: bounds, centres, vertices, orientation, nearest points,
// reconnecting and reversing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geo/dec_polyline.h"
#include "messages/test_run.h"
#include "shapes/arc_commands.h"
#include "shapes/command_cursor.h"
#include "shapes/command_list.h"
#include "shapes/line_commands.h"
#include "shapes/shape_commands.h"

namespace {

FGridPoint P(double x, double y) { return FGridPoint(x, y); }

void ExpectAt(const FGridPoint& point, double x, double y) {
  ASSERT_TRUE(point.IsDefined());
  EXPECT_EQ(point.GetX(), x);
  EXPECT_EQ(point.GetY(), y);
}

// Each command as its type and end point, in order.
std::string Describe(const FCommandList& list) {
  std::string text;
  FCommandCursor cursor(&list);
  while (cursor.Next()) {
    const FGridPoint start = cursor.GetCurrentStartPoint();
    const FGridPoint end = cursor.GetCurrentEndPoint();
    text += std::to_string(cursor.GetCurrentType());
    if (start.IsDefined()) text += " " + std::to_string(int(start.GetX())) + "," + std::to_string(int(start.GetY()));
    if (end.IsDefined()) text += " " + std::to_string(int(end.GetX())) + "," + std::to_string(int(end.GetY()));
    text += ";";
  }
  return text;
}

// A square drawn clockwise on a north-up map: up the west side, along the north side ...
void FillSquare(FCommandList& list) {
  list.Add(new FLineCommand(P(0, 0), P(0, 10), 0));
  list.Add(new FLinetoCommand(P(10, 10), 0));
  list.Add(new FLinetoCommand(P(10, 0), 0));
  list.Add(new FLinetoCommand(P(0, 0), 0));
}

TEST(CommandListGeometry, BoundsCentresAndVertices) {
  FTestRun run;
  const FCommandList empty;
  EXPECT_TRUE(empty.GetBounds().IsUndefined());
  EXPECT_TRUE(empty.GetFirstCentre().IsUndefined());
  EXPECT_EQ(empty.GetVertexPolygon().GetCount(), 0);

  FCommandList list;
  FillSquare(list);
  EXPECT_TRUE(list.GetFirstCentre().IsUndefined());
  list.Add(new FLabelCommand(P(-50, 5), "label"));
  list.Add(new FArctoCommand(P(0, 40), P(0, 20), FALSE, 0));
  list.Add(new FCircleCommand(P(100, 100), 5));
  // The label comes first in the list: its anchor is the first centre.
  ExpectAt(list.GetFirstCentre(), -50, 5);
  const FGridRect bounds = list.GetBounds();
  // The label's anchor is a point of the bounds; the circle reaches 105.
  ExpectAt(bounds.GetFirst(), -50, 105);
  ExpectAt(bounds.GetSecond(), 105, 0);
  const FGridPolygon vertices = list.GetVertexPolygon();
  ASSERT_EQ(vertices.GetCount(), 5);
  ExpectAt(vertices.GetAt(0), 0, 10);
  ExpectAt(vertices.GetAt(3), 0, 0);
  ExpectAt(vertices.GetAt(4), 0, 40);
}

TEST(CommandListGeometry, OrientationFromVerticesOrTheSmallestArc) {
  FTestRun run;
  FCommandList square;
  FillSquare(square);
  EXPECT_TRUE(square.IsClockwise());
  square.Reverse();
  EXPECT_FALSE(square.IsClockwise());

  FCommandList circle;
  circle.Add(new FCircleCommand(P(0, 0), 5));
  EXPECT_FALSE(circle.IsClockwise());
  FCommandList arc;
  arc.Add(new FArcCommand(P(0, 0), P(-5, 0), P(5, 0), TRUE, 0));
  EXPECT_TRUE(arc.IsClockwise());
  // Two vertices: the later, strictly smaller arc decides; an equal one does not.
  arc.Add(new FArcCommand(P(0, 0), P(-3, 0), P(3, 0), FALSE, 0));
  EXPECT_FALSE(arc.IsClockwise());
  FCommandList equal;
  equal.Add(new FArcCommand(P(0, 0), P(-3, 0), P(3, 0), TRUE, 0));
  equal.Add(new FArcCommand(P(0, 0), P(-3, 0), P(3, 0), FALSE, 0));
  EXPECT_TRUE(equal.IsClockwise());
}

TEST(CommandListGeometry, NearestPointOnLinesAndCircles) {
  FTestRun run;
  FCommandList list;
  list.Add(new FArcCommand(P(0, 0), P(-10, 0), P(10, 0), TRUE, 0));  // passes (0, 10): ignored
  list.Add(new FLineCommand(P(-20, 12), P(20, 12), 0));
  list.Add(new FLinetoCommand(P(20, 40), 0));
  list.Add(new FCircleCommand(P(0, 50), 10));
  list.Add(new FLineCommand(P(-20, 12), P(20, 12), 0));  // ties with command 1

  struct Case {
    FGridPoint point;
    double tolerance;
    double x, y;
    const char* name;
  };
  const Case cases[] = {
      {P(0, 10), 3, 0, 12, "1"},       // the arc is nearer, but only the line counts
      {P(22, 30), 3, 20, 30, "2"},     // the foot on the line-to from its pen point (20, 12)
      {P(0, 63), 3, 0, 60, "3"},       // projected onto the circle
      {P(0, 10), 1, 0, 0, "-1"},       // nothing within the tolerance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FGridPoint found = list.FindNearestPoint(c.point, c.tolerance);
    EXPECT_EQ(std::string(found.GetName()), c.name);
    if (std::string(c.name) == "-1") {
      EXPECT_TRUE(found.IsUndefined());
    } else {
      // The foot of the perpendicular is worked in floating point.
      EXPECT_NEAR(found.GetX(), c.x, 1e-4);
      EXPECT_NEAR(found.GetY(), c.y, 1e-4);
    }
  }
}

TEST(CommandListGeometry, ReconnectAndReverseRebuildTheOutline) {
  FTestRun run;
  FCommandList list;
  list.Add(new FLineCommand(P(0, 0), P(10, 0), 0));
  list.Add(new FLineCommand(P(10, 0), P(10, 10), 0));
  list.Add(new FLineCommand(P(5, 5), P(6, 6), 0));
  list.Add(new FCircleCommand(P(50, 50), 1));
  list.Add(new FLineCommand(P(6, 6), P(0, 0), 0));
  list.Reconnect(0);
  EXPECT_EQ(Describe(list), "102 0,0 10,0;101 10,10;102 5,5 6,6;107;101 0,0;");

  FCommandList outline;
  outline.Add(new FLineCommand(P(0, 0), P(10, 0), 0));
  outline.Add(new FLinetoCommand(P(10, 10), 0));
  outline.Add(new FArctoCommand(P(0, 10), P(5, 10), TRUE, 0));
  outline.Reverse();
  EXPECT_EQ(Describe(outline), "106 0,10 10,10;101 10,0;101 0,0;");

  // A leading line-to has no start to reverse from: it is left out.
  FCommandList loose;
  loose.Add(new FLinetoCommand(P(5, 5), 0));
  loose.Add(new FLinetoCommand(P(6, 6), 0));
  loose.Reverse();
  EXPECT_EQ(Describe(loose), "102 6,6 5,5;");
}

}  // namespace
