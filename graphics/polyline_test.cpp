/*
 * Exercises polylines and polygons from construction through copying, drawing and text output.
 * Shapes are mostly built by setting their points one by one, so the bounds under test are the
 * ones grown along the way. Drawing goes to a recording DC, which is then asked for its list of
 * calls, where order and arguments matter, or for single pixels, where the visible result matters.
 * Tests that expect an error box or trace lines first create a logged application and read the
 * output back afterwards.
 */
#include "graphics/polyline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/string_list.h"
#include "graphics/graphics_test_support.h"
#include "graphics/polygon.h"
#include "graphics/test_application.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "platform/testing/modal_script.h"

namespace {

using graphics_testing::ink::kWhite;

// Fills the shape through SetPoint rather than through the raw buffer, so its bounds are grown as
// well. An empty list would still give one zero point, because the count is clamped to 1.
template <class Shape>
Shape Of(const std::vector<FPoint>& points) {
  Shape shape(static_cast<int>(points.size()));
  for (int i = 0; i < static_cast<int>(points.size()); ++i) shape.SetPoint(i, points[i]);
  return shape;
}

// Keeps the calls that draw. A result of 0 from rfind(prefix, 0) means the line starts with that
// prefix, so selections and background mode changes are dropped and a test can compare shapes
// alone.
std::vector<std::string> ShapeCalls(CDC& dc) {
  std::vector<std::string> shapes;
  for (const std::string& call : platform::gdi::RecordedLines(dc)) {
    if (call.rfind("Select", 0) != 0 && call.rfind("SetBkMode", 0) != 0) shapes.push_back(call);
  }
  return shapes;
}

TEST(Polyline, ACountBelowOneHoldsOneZeroPoint) {
  for (int count : {0, -5, 1}) {
    const FPolyline polyline(count);
    EXPECT_EQ(polyline.GetCount(), 1) << count;
    EXPECT_EQ(polyline.GetPoint(0), FPoint(0, 0)) << count;
    // The zero point comes from allocation, not from SetPoint, so it has not grown the bounds.
    EXPECT_TRUE(polyline.GetBounds().IsUndefined());
  }
}

TEST(Polyline, IndexesOutsideThePointsReadUndefinedAndWriteNothing) {
  FPolyline polyline(2);
  polyline.SetPoint(0, FPoint(2, 3));
  polyline.SetPoint(1, FPoint(-1, 7));
  // The box takes the extremes of each axis: x from -1 to 2 and y from 3 to 7, although the first
  // point has the larger x.
  EXPECT_EQ(polyline.GetBounds(), FRect(-1, 3, 2, 7));
  polyline.SetPoint(-1, FPoint(100, 100));
  polyline.SetPoint(2, FPoint(100, 100));
  EXPECT_EQ(polyline.GetBounds(), FRect(-1, 3, 2, 7));
  EXPECT_TRUE(polyline.GetPoint(-1).IsUndefined());
  EXPECT_TRUE(polyline.GetPoint(2).IsUndefined());
  EXPECT_EQ(polyline.GetFirstPoint(), FPoint(2, 3));
  EXPECT_EQ(polyline.GetFirstSegment(), FRect(2, 3, -1, 7));
  // With two points the last segment is GetSegment(2 - 2), the same one as the first.
  EXPECT_EQ(polyline.GetLastSegment(), FRect(2, 3, -1, 7));
  // Segment 1 starts at the valid point 1 and ends at point 2, which does not exist, so its end
  // alone is undefined.
  EXPECT_TRUE(polyline.GetSegment(1).BottomRight().IsUndefined());
  EXPECT_EQ(polyline.GetIndexRange().GetHighInt(), 1);
}

TEST(Polyline, OnePointHasNoSegmentsAndNoAngles) {
  const FPolyline polyline(1);
  EXPECT_TRUE(polyline.GetFirstSegment().IsUndefined());
  EXPECT_EQ(polyline.GetAngleIn(0), 0.0);
  EXPECT_EQ(polyline.GetAngleOut(0), 0.0);
  const FPolyline corner = Of<FPolyline>({{0, 10}, {10, 10}, {10, 0}});
  EXPECT_DOUBLE_EQ(corner.GetAngleOut(0), 0.0);
  // From (10,10) to (10,0) the pixel y falls by 10, which counts as +10 with y up: a quarter turn,
  // pi / 2.
  EXPECT_DOUBLE_EQ(corner.GetAngleIn(2), 1.5707963267948966);  // upwards on screen
}

TEST(Polyline, CopiesOwnTheirPoints) {
  FPolyline source = Of<FPolyline>({{1, 2}, {3, 4}});
  FPolyline copy(source);
  // Changing the source after the copy would show up in the copy if the two shared a buffer.
  source.SetPoint(0, FPoint(9, 9));
  EXPECT_EQ(copy.GetPoint(0), FPoint(1, 2));
  EXPECT_EQ(copy.GetBounds(), FRect(1, 2, 3, 4));
  FPolyline assigned(5);
  assigned = copy;
  EXPECT_EQ(assigned.GetCount(), 2);
  EXPECT_EQ(assigned.GetPoint(1), FPoint(3, 4));
  // Self-assignment must not free or clear the buffer before its points have been read.
  assigned = assigned;
  EXPECT_EQ(assigned.GetPoint(1), FPoint(3, 4));
  const FPolyline none(static_cast<const FPolyline*>(nullptr));
  EXPECT_EQ(none.GetCount(), 1);
  EXPECT_EQ(none.GetPoint(0), FPoint(0, 0));
  const FPolygon polygon(copy);
  EXPECT_EQ(polygon.GetCount(), 2);
  EXPECT_EQ(polygon.GetBounds(), FRect(1, 2, 3, 4));
}

TEST(Polyline, ABufferThatCannotBeHadLeavesAnEmptyPolyline) {
  messages_testing::LoggedApplication logged;
  // The request is far above the 0x10000000 byte limit, so it fails whatever memory the machine
  // has.
  FPolyline polyline(2000000000);  // clamped to 1073741807 points: 8 GB
  EXPECT_EQ(polyline.GetCount(), 0);
  EXPECT_EQ(polyline.GetPoints(), nullptr);
  EXPECT_TRUE(polyline.IsUndefined());
  EXPECT_TRUE(polyline.GetFirstPoint().IsUndefined());
  // With a count of 0 this asks for segment -2, which has to come back undefined without touching
  // the null buffer.
  EXPECT_TRUE(polyline.GetLastSegment().IsUndefined());
  const auto boxes = platform::testing::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "E0506  Memory error detected at: 'Plyln:Alloc:E001'");
  CRecordingDC dc(8, 8);
  EXPECT_TRUE(polyline.Draw(&dc, 0, 1, PS_SOLID));
  EXPECT_TRUE(platform::gdi::RecordedCalls(dc).empty());
  EXPECT_EQ(StrDescribePolyline(polyline), "<empty>");
  // Its copy is one point at (0, 0), never an unset one.
  const FPolyline copy(polyline);
  EXPECT_EQ(copy.GetCount(), 1);
  EXPECT_EQ(copy.GetPoint(0), FPoint(0, 0));
  // A failed allocation is not final: the same object can be given a new buffer.
  EXPECT_TRUE(polyline.Allocate(3, TRUE));
  EXPECT_EQ(polyline.GetCount(), 3);
}

TEST(Polyline, DrawsInItsOwnPen) {
  CRecordingDC dc(32, 32);
  FPolyline polyline = Of<FPolyline>({{2, 2}, {20, 2}, {20, 20}});
  EXPECT_FALSE(polyline.Draw(&dc, RGB(255, 0, 0), 1, PS_DOT));
  EXPECT_FALSE(polyline.Draw(&dc, RGB(0, 0, 255), 3, PS_DOT));
  const std::vector<std::string> calls = platform::gdi::RecordedLines(dc);
  // Each Draw accounts for three calls, so the second one's pen is found at index 3.
  ASSERT_EQ(calls.size(), 6u);
  // The pen is logged as style, width and colour: PS_DOT is 2 and RGB(255, 0, 0) is 255, as red
  // sits in the low byte.
  EXPECT_EQ(calls[0], "SelectObject(2, 1, 255, pen)");  // the dotted style at width 1
  EXPECT_EQ(calls[1], "Polyline(2, 2, 20, 2, 20, 20)");
  EXPECT_EQ(calls[3], "SelectObject(0, 3, 16711680, pen)");  // solid when wider
  EXPECT_EQ(dc.GetPixel(20, 10), RGB(0, 0, 255));
  // Render uses a black pen of width 1, whatever the DC holds.
  FPolyline(polyline).DrawOutline(&dc, RGB(0, 255, 0), PS_SOLID, 5);
  EXPECT_EQ(dc.GetPixel(10, 2), RGB(0, 0, 0));
  // A null DC with points present gives 0; the non-zero result is kept for a polyline without
  // points.
  EXPECT_FALSE(FPolyline(polyline).Draw(nullptr, 0, 1, PS_SOLID));
}

TEST(Polyline, PointTextsAreCutToTheRange) {
  const FPolyline polyline = Of<FPolyline>({{1, 1}, {2, 2}, {3, 3}});
  // The range 1 to 9 is cut to 1 to 2, the last index there is; below, -5 to 0 is cut to the
  // single index 0.
  EXPECT_EQ(polyline.GetPointTexts(FIntegerRange(1, 9), TRUE).Join(TRUE), "(2,2) (3,3)");
  EXPECT_EQ(polyline.GetPointTexts(FIntegerRange(), FALSE).Join(TRUE), "1,1 2,2 3,3");
  EXPECT_EQ(polyline.GetPointTexts(FIntegerRange(-5, 0), TRUE).Join(TRUE), "(1,1)");
}

TEST(Polyline, DescribedByCountAndFirstAndLastPoints) {
  // With six points every point is written, even after the dots. With nine, indexes 3 to 5 are
  // left out: the third point is followed directly by the last three.
  const std::pair<int, const char*> cases[] = {
      {1, "<[1] (0,0)>"},
      {2, "<[2] (0,0) (1,1)>"},
      {3, "<[3] (0,0) (1,1) ... (2,2)>"},
      {6, "<[6] (0,0) (1,1) ... (2,2) (3,3) (4,4) (5,5)>"},
      {9, "<[9] (0,0) (1,1) ... (2,2) (6,6) (7,7) (8,8)>"},
  };
  for (const auto& [n, text] : cases) {
    FPolyline polyline(n);
    for (int i = 0; i < n; ++i) polyline.SetPoint(i, FPoint(i, i));
    EXPECT_EQ(StrDescribePolyline(polyline), text) << n;
  }
}

TEST(Polyline, DumpsItsCountBoundsAndEndPoints) {
  messages_testing::LoggedApplication logged;
  FPolyline polyline(10);
  // Ten points are fewer than two full ends of eight, so indexes 2 to 7 appear in both point lines
  // below. The negative y values put the top of the bounds at -9.
  for (int i = 0; i < 10; ++i) polyline.SetPoint(i, FPoint(i, -i));
  EXPECT_EQ(polyline.Dump("label"), "label");
  std::vector<std::string> lines = logged.LogLines();
  ASSERT_GE(lines.size(), 3u);
  // Earlier output may precede the dump in the log, so only its last three lines are compared.
  lines.erase(lines.begin(), lines.end() - 3);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "V: 10 (0,-9 - 9,0)",
                       "(0,0) (1,-1) (2,-2) (3,-3) (4,-4) (5,-5) (6,-6) (7,-7)",
                       "(2,-2) (3,-3) (4,-4) (5,-5) (6,-6) (7,-7) (8,-8) (9,-9)",
                   }));
  FPolygon triangle = Of<FPolygon>({{0, 10}, {5, 0}, {10, 10}});
  triangle.Dump("label");
  lines = logged.LogLines();
  // The last-eight line equals the first-eight one, and the trace writes a repeat once.
  EXPECT_EQ(lines[lines.size() - 2], "V: 3 [1]");
  EXPECT_EQ(lines.back(), "(0,10) (5,0) (10,10)");
}

// With y growing downwards, going up from (0,10) to (5,0) and down to (10,10) turns clockwise on
// screen. The same points in reverse give 0, and so do two points, which enclose nothing.
TEST(Polygon, ClockwiseAtTheTopmostVertex) {
  EXPECT_EQ(Of<FPolygon>({{0, 10}, {5, 0}, {10, 10}}).IsClockwise(), 1);
  EXPECT_EQ(Of<FPolygon>({{10, 10}, {5, 0}, {0, 10}}).IsClockwise(), 0);
  EXPECT_EQ(Of<FPolygon>({{0, 10}, {5, 0}}).IsClockwise(), 0);
  // A flat top run leftwards from the first of its vertices.
  EXPECT_EQ(Of<FPolygon>({{0, 10}, {5, 0}, {2, 0}, {10, 10}}).IsClockwise(), 0);
}

TEST(Polygon, FillsFramesAndHighlights) {
  CRecordingDC dc(32, 32);
  FPolygon square = Of<FPolygon>({{4, 4}, {24, 4}, {24, 24}, {4, 24}});
  square.Fill(&dc, RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(14, 14), RGB(0, 0, 255));
  square.FillFramed(&dc, RGB(0, 255, 0), RGB(255, 0, 0), 1);
  EXPECT_EQ(dc.GetPixel(14, 14), RGB(0, 255, 0));
  EXPECT_EQ(dc.GetPixel(14, 4), RGB(255, 0, 0));
  square.DrawHighlight(&dc);
  EXPECT_EQ(dc.GetPixel(14, 4), kHighlightPolygon);
  EXPECT_EQ(dc.GetPixel(14, 14), RGB(0, 255, 0));  // outline only
  EXPECT_EQ(dc.GetPixel(30, 30), kWhite);
  // The DC holds its default pen and brush again after three drawings; a pen or brush left
  // selected could not be deleted properly by its owner.
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), ::GetStockObject(BLACK_PEN));
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), ::GetStockObject(WHITE_BRUSH));
}

TEST(Polygon, TwoPointsFillADegeneratePolygonAndOneNothing) {
  CRecordingDC dc(16, 16);
  Of<FPolygon>({{1, 1}, {9, 9}}).Fill(&dc, 0);
  Of<FPolygon>({{1, 1}}).Fill(&dc, 0);
  // Only the two-point shape reaches Polygon; the single point adds no call.
  EXPECT_EQ(ShapeCalls(dc), std::vector<std::string>{"Polygon(1, 1, 9, 9)"});
}

TEST(Polygon, PointsTurnIntoDeviceUnits) {
  CRecordingDC dc(16, 16);
  dc.SetWindowOrg(10, 20);
  FPolygon polygon = Of<FPolygon>({{10, 20}, {15, 30}});
  // The window origin is subtracted, so (15,30) becomes (5,10). The points are changed in place,
  // and a second conversion on this DC would move them again.
  polygon.LPtoDP(&dc);
  EXPECT_EQ(polygon.GetPoint(0), FPoint(0, 0));
  EXPECT_EQ(polygon.GetPoint(1), FPoint(5, 10));
  polygon.LPtoDP(nullptr);
  EXPECT_EQ(polygon.GetPoint(1), FPoint(5, 10));
}

}  // namespace
