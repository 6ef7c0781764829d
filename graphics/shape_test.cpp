/*
 * Checks circles and arcs on a recording DC, which keeps both the pixels and a text log of the
 * calls. Pixels show what was painted, the log shows which shape was called with which
 * coordinates, and a Tools snapshot taken before drawing shows whether the DC's state was
 * restored. The tests of angles need no DC, as they only compare points.
 */
#include "graphics/shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/graphics_test_support.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

std::vector<std::string> Calls(CDC& dc) { return platform::gdi::RecordedLines(dc); }

using graphics_testing::Tools;

TEST(Circle, OutlineFillAndHighlightDrawTheEllipseAndRestoreTheDC) {
  CRecordingDC dc(64, 64);
  const Tools before(dc);
  FCircle circle(FRect(10, 10, 51, 51));
  // DrawOutline gives false when it has drawn and true for an undefined circle, the reverse of
  // FillFramed and FillPie.
  EXPECT_FALSE(circle.DrawOutline(&dc, RGB(255, 0, 0), PS_SOLID, 3));
  EXPECT_EQ(Tools(dc), before);
  // A pen 3 wide is centred on the edge at y = 10, so it also covers row 11.
  EXPECT_EQ(dc.GetPixel(30, 11), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(30, 30), kWhite);  // no fill
  circle.Fill(&dc, RGB(0, 0, 255));
  EXPECT_EQ(Tools(dc), before);
  EXPECT_EQ(dc.GetPixel(30, 30), RGB(0, 0, 255));
  // The outline and fill have already logged the same ellipse; without clearing, the search below
  // would find theirs.
  platform::gdi::ClearRecordedCalls(dc);
  circle.DrawHighlight(&dc);
  const std::vector<std::string> calls = Calls(dc);
  ASSERT_FALSE(calls.empty());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Ellipse(10, 10, 51, 51)"), calls.end());
  EXPECT_EQ(dc.GetPixel(30, 10), kHighlightCircle);
  EXPECT_EQ(Tools(dc), before);
}

TEST(Circle, AnUndefinedCornerDrawsNothing) {
  CRecordingDC dc(32, 32);
  // One undefined coordinate out of four is enough to make the whole circle undefined.
  FCircle circle(FRect(0, 0, kUndefinedCoordinate, 20));
  EXPECT_TRUE(circle.IsUndefined());
  EXPECT_TRUE(circle.DrawOutline(&dc, 0, PS_SOLID, 1));
  circle.Fill(&dc, 0);
  circle.Fill(nullptr, 0);
  circle.DrawHighlight(&dc);
  EXPECT_FALSE(circle.FillFramed(&dc, 0, 0, 1));
  // The box is valid here; the undefined start point alone makes the arc undefined.
  FArc arc(FRect(0, 0, 20, 20), FRect(FPoint(), FPoint(5, 5)), FALSE);
  EXPECT_TRUE(arc.IsUndefined());
  arc.Fill(&dc, 0);
  arc.DrawHighlight(&dc);
  EXPECT_FALSE(arc.FillPie(&dc, 0, 0, 1));
  // The log must be empty, so not even a pen or brush may be selected for an undefined shape.
  EXPECT_TRUE(Calls(dc).empty());
}

TEST(Circle, FillFramedFillsAndFramesInOneCall) {
  CRecordingDC dc(64, 64);
  const Tools before(dc);
  EXPECT_TRUE(FCircle(FRect(10, 10, 51, 51)).FillFramed(&dc, RGB(0, 255, 0), RGB(255, 0, 0), 1));
  EXPECT_EQ(dc.GetPixel(30, 30), RGB(0, 255, 0));
  EXPECT_EQ(dc.GetPixel(30, 10), RGB(255, 0, 0));
  EXPECT_EQ(Tools(dc), before);
}

TEST(Arc, PointsFromAnglesTurnClockwiseOnScreen) {
  const FRect box(0, 0, 100, 100);
  const FArc arc(box, 0.0, 1.5707963268, FALSE);
  EXPECT_EQ(arc.GetStart(), FPoint(100, 50));
  // With centre (50, 50) and radius 50, an angle of pi / 2 is added to y, which grows downwards:
  // 50 + 50 = 100.
  EXPECT_EQ(arc.GetEnd(), FPoint(50, 100));
  const FArc reversed(box, 0.0, 1.5707963268, TRUE);
  // The last argument, TRUE, swaps start and end and leaves the points themselves as they were.
  EXPECT_EQ(reversed.GetStart(), FPoint(50, 100));
  EXPECT_EQ(reversed.GetEnd(), FPoint(100, 50));
  // The radius is half the width, also for an ellipse.
  const FArc flat(FRect(0, 0, 100, 40), -1.5707963268, 3.1415926535, FALSE);
  // The centre is (50, 20) and the radius 50, so the start at -pi / 2 is at y = 20 - 50 = -30,
  // outside the box.
  EXPECT_EQ(flat.GetStart(), FPoint(50, -30));
  EXPECT_EQ(flat.GetEnd(), FPoint(0, 20));
  // The chord keeps its direction from start to end, so its left may exceed its right.
  EXPECT_EQ(flat.GetChord(), FRect(50, -30, 0, 20));
  EXPECT_EQ(flat.GetStartRadius(), FRect(50, 20, 50, -30));

  const FArc fromLine(box, FRect(1, 2, 3, 4), TRUE);
  EXPECT_EQ(fromLine.GetStart(), FPoint(3, 4));
  EXPECT_EQ(fromLine.GetEnd(), FPoint(1, 2));
}

TEST(Arc, DrawsTheArcItsChordAndItsPie) {
  CRecordingDC dc(64, 64);
  const Tools before(dc);
  // From the right round through the top to the left: the upper half.
  FArc arc(FRect(10, 10, 51, 51), FRect(60, 30, 0, 30), FALSE);
  arc.DrawOutline(&dc, RGB(255, 0, 0), PS_SOLID, 1);
  arc.Fill(&dc, RGB(0, 0, 255));
  arc.DrawHighlight(&dc);
  EXPECT_TRUE(arc.FillPie(&dc, RGB(0, 255, 0), RGB(0, 0, 0), 1));
  std::vector<std::string> shapes;
  for (const std::string& call : Calls(dc)) {
    // Tool selections and background modes are dropped, so the list below compares only the shapes
    // and their order.
    if (call.rfind("Select", 0) != 0 && call.rfind("SetBkMode", 0) != 0) shapes.push_back(call);
  }
  EXPECT_EQ(shapes, (std::vector<std::string>{"Arc(10, 10, 51, 51, 60, 30, 0, 30)", "Chord(10, 10, 51, 51, 60, 30, 0, 30)",
                                              "Chord(10, 10, 51, 51, 60, 30, 0, 30)",
                                              "Pie(10, 10, 51, 51, 60, 30, 0, 30)"}));
  // The pie is drawn last, so its green covers the blue fill and the highlight.
  EXPECT_EQ(dc.GetPixel(30, 20), RGB(0, 255, 0));  // inside the upper half
  EXPECT_EQ(dc.GetPixel(30, 45), kWhite);          // the lower half stays empty
  EXPECT_EQ(Tools(dc), before);
}

}  // namespace
