/*
 * Exercises polygons whose points are written in a box of 100 by 100, loaded from text or from a
 * string-table id. StretchInto and Fill scale the points into a rectangle and leave the polygon as
 * it was, while Stretch, the rotations and the flips change its own points. The expected values
 * therefore follow from the id's point list, scaled by the rectangle's width and height over 100.
 */
#include "graphics/stretch_polygon.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/polygon.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "graphics/string_ids.h"

namespace {

std::vector<FPoint> PointsOf(const FStretchPolygon& polygon) {
  return std::vector<FPoint>(polygon.GetPoints(), polygon.GetPoints() + polygon.GetCount());
}

TEST(StretchPolygon, LoadsOnePointPerEntry) {
  const FStretchPolygon triangle(CString("(10,90),(90,10),(90,90)"));
  EXPECT_EQ(PointsOf(triangle), (std::vector<FPoint>{{10, 90}, {90, 10}, {90, 90}}));
  const FStretchPolygon halves(CString("(12.5,-0.5),(7)"));
  // 12.5 becomes 13 and -0.5 becomes -1, and an entry with one number leaves its y undefined.
  EXPECT_EQ(PointsOf(halves), (std::vector<FPoint>{{13, -1}, {7, kUndefinedCoordinate}}));
  FStretchPolygon reloaded(kIdsStretchTriangleUp);
  EXPECT_EQ(PointsOf(reloaded), (std::vector<FPoint>{{10, 85}, {50, 15}, {90, 85}}));
  EXPECT_EQ(FStretchPolygon(kIdsStretchArrowCross).GetCount(), 24);
  reloaded.Load(CString());
  EXPECT_LE(reloaded.GetCount(), 1);
  EXPECT_TRUE(reloaded.GetPoint(1).IsUndefined());
}

TEST(StretchPolygon, StretchesIntoARectangle) {
  const FStretchPolygon triangle(kIdsStretchRightTriangle);
  // The -7 filler shows whether StretchInto wrote to a slot.
  std::vector<FPoint> out(3, FPoint(-7, -7));
  triangle.StretchInto(out.data(), FRect(0, 0, 200, 100));
  EXPECT_EQ(out, (std::vector<FPoint>{{20, 90}, {180, 10}, {180, 90}}));
  // Halves round away from zero; an offset rectangle moves the points.
  triangle.StretchInto(out.data(), FRect(-5, 10, 0, 13));
  // The scaled distance is rounded before the offset is added: 10% of width 5 is 0.5, rounded to
  // 1, and -5 + 1 = -4. Rounding the sum -4.5 would give -5.
  EXPECT_EQ(out, (std::vector<FPoint>{{-4, 13}, {0, 10}, {0, 13}}));
  for (const FRect& empty : {FRect(0, 100, 200, 0), FRect(0, 0, 0, 10), FRect()}) {
    std::vector<FPoint> untouched(3, FPoint(-7, -7));
    triangle.StretchInto(untouched.data(), empty);
    EXPECT_EQ(untouched, std::vector<FPoint>(3, FPoint(-7, -7)));
  }
}

TEST(StretchPolygon, StretchingIsForGood) {
  FStretchPolygon triangle(kIdsStretchRightTriangle);
  triangle.Stretch(FRect(0, 0, 200, 100));
  EXPECT_EQ(PointsOf(triangle), (std::vector<FPoint>{{20, 90}, {180, 10}, {180, 90}}));
  const FPolygon polygon = triangle.GetPolygon();
  EXPECT_EQ(polygon.GetCount(), 3);
  EXPECT_EQ(polygon.GetPoint(1), FPoint(180, 10));
  // Unlike StretchInto, Stretch does not skip an empty rectangle: the points collapse onto its
  // corner.
  triangle.Stretch(FRect(0, 0, 0, 0));
  EXPECT_EQ(PointsOf(triangle), std::vector<FPoint>(3, FPoint(0, 0)));
}

TEST(StretchPolygon, TurnsAndFlipsWithinTheBox) {
  FStretchPolygon arrow(kIdsStretchArrowUp);
  arrow.RotateClockwise();
  // A clockwise turn takes (x, y) to (100 - y, x), so (50,0) becomes (100,50).
  EXPECT_EQ(arrow.GetPoint(0), FPoint(100, 50));  // the tip points right
  arrow.RotateAnticlockwise();
  EXPECT_EQ(arrow.GetPoint(0), FPoint(50, 0));
  arrow.FlipVertical();
  EXPECT_EQ(arrow.GetPoint(0), FPoint(50, 100));
  FStretchPolygon corner(kIdsStretchArrowUpRight);
  corner.FlipHorizontal();
  // A horizontal flip takes x to 100 - x: 31 becomes 69.
  EXPECT_EQ(corner.GetPoint(0), FPoint(69, 0));
  EXPECT_EQ(corner.GetPoint(1), FPoint(0, 0));
}

TEST(StretchPolygon, FillsIntoARectangleAndKeepsItsOutline) {
  CRecordingDC dc(64, 64);
  const FStretchPolygon triangle(kIdsStretchRightTriangle);
  triangle.Fill(&dc, FRect(0, 0, 60, 60), RGB(0, 0, 255), RGB(255, 0, 0), 1);
  // In this box the slanted side runs along x + y = 60, so (50,40) is inside and (10,10) outside.
  EXPECT_EQ(dc.GetPixel(50, 40), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 255, 255));
  EXPECT_EQ(triangle.GetPoint(0), FPoint(10, 90));
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), ::GetStockObject(WHITE_BRUSH));
  // Drops the calls of the fill above, so that the search below sees only the three that must draw
  // nothing.
  platform::gdi::ClearRecordedCalls(dc);
  triangle.Fill(&dc, FRect(0, 60, 60, 0), 0, 0, 1);  // inverted: empty
  triangle.Fill(nullptr, FRect(0, 0, 60, 60), 0, 0, 1);
  FStretchPolygon(CString()).Fill(&dc, FRect(0, 0, 60, 60), 0, 0, 1);
  for (const std::string& call : platform::gdi::RecordedLines(dc)) EXPECT_EQ(call.find("Polygon"), std::string::npos);
}

// Printing turns y upwards: the box's top lies above its bottom and the shape stands the same way
// up as on the screen; the box the other way round is the empty one there.
TEST(StretchPolygon, FillsIntoABoxWithYUpwards) {
  CRecordingDC dc(64, 64);
  // The mode comes first because the extents are ignored in MM_TEXT.
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(1, 1);
  dc.SetViewportExt(1, -1);
  dc.SetViewportOrg(0, 64);
  const FStretchPolygon triangle(kIdsStretchRightTriangle);
  triangle.Fill(&dc, FRect(0, 60, 60, 0), RGB(0, 0, 255), RGB(255, 0, 0), 1);
  triangle.Fill(&dc, FRect(0, 0, 60, 60), RGB(0, 255, 0), RGB(0, 255, 0), 1);
  // Back to device coordinates, in which the pixels below are given.
  dc.SetMapMode(MM_TEXT);
  dc.SetViewportOrg(0, 0);
  // Device row 64 - y: the right triangle's filled corner is at the bottom right, as on screen.
  EXPECT_EQ(dc.GetPixel(50, 64 - 20), RGB(0, 0, 255));
  // (30,45) lies outside the blue triangle but inside the one the green fill would have drawn.
  EXPECT_EQ(dc.GetPixel(30, 64 - 45), RGB(255, 255, 255)) << "the box the wrong way up draws nothing";
}

}  // namespace
