// Paths and ArcTo: figures collect between BeginPath and EndPath without drawing, are stroked
// with the pen or filled with the brush once, and arcs run in the DC's arc direction as seen on
// the device (y down).
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_fixture.h"
#include "platform/gdi/recording_dc.h"

namespace gdi_paths_test {

using platform::gdi::testing::ImageDC;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

POINT Position(HDC dc) {
  POINT p{};
  GetCurrentPositionEx(dc, &p);
  return p;
}

// Ink within a pixel of the point (the rounding of a chord may move it by one).
bool InkNear(const ImageDC& d, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (d.At(x + dx, y + dy) == kBlack) return true;
    }
  }
  return false;
}

TEST(ArcTo, JoinsFromThePositionAndWalksTheArcDirection) {
  // Start ray to the right, end ray upwards on the circle in (0, 0, 40, 40).
  ImageDC ccw(40, 40);
  MoveToEx(ccw.dc, 0, 39, nullptr);
  EXPECT_TRUE(ArcTo(ccw.dc, 0, 0, 40, 40, 40, 20, 20, 0));
  EXPECT_TRUE(InkNear(ccw, 20, 29));  // on the line from (0, 39) to the arc's start (40, 20)
  EXPECT_TRUE(InkNear(ccw, 34, 6));   // the upper right quarter
  EXPECT_EQ(ccw.At(6, 34), kWhite);
  EXPECT_EQ(ccw.At(3, 11), kWhite);
  const POINT end = Position(ccw.dc);
  EXPECT_EQ(end.x, 20);
  EXPECT_EQ(end.y, 0);

  ImageDC cw(40, 40);
  SetArcDirection(cw.dc, AD_CLOCKWISE);
  MoveToEx(cw.dc, 40, 20, nullptr);
  ArcTo(cw.dc, 0, 0, 40, 40, 40, 20, 20, 0);
  EXPECT_EQ(cw.At(34, 6), kWhite);
  EXPECT_TRUE(InkNear(cw, 34, 34));
  EXPECT_TRUE(InkNear(cw, 6, 6));

  // Equal radial points: the whole circle, in either direction.
  for (int direction : {AD_COUNTERCLOCKWISE, AD_CLOCKWISE}) {
    ImageDC full(40, 40);
    SetArcDirection(full.dc, direction);
    MoveToEx(full.dc, 40, 20, nullptr);
    ArcTo(full.dc, 0, 0, 40, 40, 40, 20, 40, 20);
    for (POINT p : {POINT{34, 6}, POINT{6, 34}, POINT{34, 34}, POINT{6, 6}}) EXPECT_TRUE(InkNear(full, p.x, p.y));
    EXPECT_EQ(full.At(20, 20), kWhite);
  }
}

TEST(Paths, CollectWithoutDrawingThenStrokeOrFillOnce) {
  HBRUSH red = CreateSolidBrush(kRed);
  // A closed triangle and an ellipse.
  auto build = [](HDC dc) {
    EXPECT_TRUE(BeginPath(dc));
    MoveToEx(dc, 2, 2, nullptr);
    LineTo(dc, 30, 2);
    LineTo(dc, 2, 30);
    EXPECT_TRUE(CloseFigure(dc));
    Ellipse(dc, 30, 30, 50, 50);
    EXPECT_TRUE(EndPath(dc));
  };
  ImageDC fill(52, 52);
  SelectObject(fill.dc, red);
  build(fill.dc);
  EXPECT_EQ(fill.Count(kWhite), 52 * 52);  // nothing drawn yet
  EXPECT_TRUE(FillPath(fill.dc));
  EXPECT_EQ(fill.At(8, 8), kRed);
  EXPECT_EQ(fill.At(40, 40), kRed);
  EXPECT_EQ(fill.At(25, 25), kWhite);
  EXPECT_FALSE(FillPath(fill.dc));  // used up

  ImageDC stroke(52, 52);
  build(stroke.dc);
  EXPECT_TRUE(StrokePath(stroke.dc));
  EXPECT_EQ(stroke.At(16, 2), kBlack);
  EXPECT_EQ(stroke.At(16, 16), kBlack);
  // The closing edge from (2, 30) back to (2, 2).
  EXPECT_EQ(stroke.At(2, 16), kBlack);
  EXPECT_EQ(stroke.At(8, 8), kWhite);
  EXPECT_EQ(stroke.At(40, 30), kBlack);
  EXPECT_EQ(stroke.At(40, 40), kWhite);
  EXPECT_FALSE(StrokePath(stroke.dc));

  // Outside a bracket, or before it ends.
  EXPECT_FALSE(EndPath(stroke.dc));
  EXPECT_FALSE(CloseFigure(stroke.dc));
  BeginPath(stroke.dc);
  EXPECT_FALSE(StrokePath(stroke.dc));
  EXPECT_TRUE(EndPath(stroke.dc));
  EXPECT_TRUE(FillPath(stroke.dc));  // an empty path fills nothing
  SelectObject(fill.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Paths, MoveToStartsAFigureAndArcsJoinIn) {
  ImageDC d(60, 40);
  BeginPath(d.dc);
  MoveToEx(d.dc, 0, 10, nullptr);
  LineTo(d.dc, 10, 10);
  MoveToEx(d.dc, 20, 30, nullptr);  // no line from (10, 10)
  ArcTo(d.dc, 20, 0, 60, 40, 60, 20, 40, 0);
  const POINT end = Position(d.dc);
  EXPECT_EQ(end.x, 40);
  EXPECT_EQ(end.y, 0);
  EndPath(d.dc);
  StrokePath(d.dc);
  EXPECT_EQ(d.At(5, 10), kBlack);
  EXPECT_EQ(d.At(15, 20), kWhite);
  EXPECT_TRUE(InkNear(d, 40, 25));  // from (20, 30) to the arc's start (60, 20)
  EXPECT_TRUE(InkNear(d, 54, 6));
  EXPECT_EQ(d.At(26, 34), kWhite);
}

TEST(Paths, TheRecordingDcLogsThePathCalls) {
  HDC dc = platform::gdi::CreateRecordingDC(40, 40);
  BeginPath(dc);
  SetArcDirection(dc, AD_CLOCKWISE);
  ArcTo(dc, 0, 0, 40, 40, 40, 20, 20, 0);
  CloseFigure(dc);
  EndPath(dc);
  FillPath(dc);
  BeginPath(dc);
  EndPath(dc);
  StrokePath(dc);
  EXPECT_EQ(platform::gdi::RecordedLines(dc),
            (std::vector<std::string>{"BeginPath()", "SetArcDirection(2)", "ArcTo(0, 0, 40, 40, 40, 20, 20, 0)",
                                      "CloseFigure()", "EndPath()", "FillPath()", "BeginPath()", "EndPath()",
                                      "StrokePath()"}));
  DeleteDC(dc);
}

}  // namespace gdi_paths_test
