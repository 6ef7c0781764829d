// Stroking GPolyline and filling GPolygon from a map drawing context.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/test_lists.h"
#include "graphics/graphics_test_support.h"
#include "graphics/plus_polyline.h"
#include "map/oro_context.h"
#include "messages/test_log.h"
#include "platform/testing/temporary_folder.h"
#include "storage/dword_option.h"
#include "storage/profile_map.h"

using foundation_testing::LastBoxText;
using graphics_testing::ColourDC;
using namespace graphics_testing::ink;

namespace {


template <class Shape>
void SetPoints(Shape& shape, const std::vector<FPoint>& points) {
  for (int i = 0; i < static_cast<int>(points.size()); ++i) shape.SetPoint(i, points[i]);
}

class PlusPolylineDrawing : public ::testing::Test {
 protected:
  void SetUp() override { Context.GetPlusContext().PushPenColour(kRed); }

  graphics_testing::GdiPlusApplication Started;
  FApplication& App = Started.app;
  ColourDC Canvas{60, 60};
  ROroContext Context{Canvas.dc};
};

}  // namespace

TEST_F(PlusPolylineDrawing, EndSegmentsAndMiddleNeedEnoughPoints) {
  GPolyline two(2, 0);
  SetPoints(two, {{10, 10}, {50, 10}});
  two.DrawEndSegments(&Context, 0);
  GPolyline three(3, 0);
  SetPoints(three, {{10, 10}, {50, 10}, {50, 50}});
  three.DrawMiddle(&Context, 0);
  EXPECT_EQ(Canvas.image.Count(kWhite), 60 * 60);

  // Four points: the end segments leave the middle one out, and the middle draws only it.
  GPolyline four(4, 0);
  SetPoints(four, {{10, 10}, {50, 10}, {50, 50}, {10, 50}});
  four.DrawEndSegments(&Context, 0);
  EXPECT_EQ(Canvas.image.At(30, 10), kRed);
  EXPECT_EQ(Canvas.image.At(30, 50), kRed);
  EXPECT_EQ(Canvas.image.At(50, 30), kWhite);
  EXPECT_EQ(Context.GetPlusContext().GetCaps(), kPlusDefaultCaps) << "caps popped";
  ColourDC middle(60, 60);
  Context.SetDC(middle.dc);
  four.DrawMiddle(&Context, 0);
  EXPECT_EQ(middle.image.At(50, 30), kRed);
  EXPECT_EQ(middle.image.At(30, 10), kWhite);
}

TEST_F(PlusPolylineDrawing, LinesNeedAColourAWidthAndARangeWithinThePoints) {
  GPolyline line(3, 0);
  SetPoints(line, {{10, 10}, {50, 10}, {50, 50}});
  line.DrawLines(&Context, 1, 3);  // past the last point
  Context.GetPlusContext().PushStyle(0, -1);
  line.DrawLines(&Context, -1, -1);
  EXPECT_EQ(Canvas.image.Count(kWhite), 60 * 60);
  Context.GetPlusContext().PopStyle();
  line.DrawLines(&Context, 1, -1 + 3);  // points 1 and 2
  EXPECT_EQ(Canvas.image.At(50, 30), kRed);
  EXPECT_EQ(Canvas.image.At(30, 10), kWhite);

  // Without its GDI+ array (a base that could not be had) nothing is drawn.
  const int red = Canvas.image.Count(kRed);
  GPolyline empty(2000000000, 0);
  empty.DrawLines(&Context, -1, -1);
  empty.DrawEndSegments(&Context, 0);
  GPolygon emptyArea(2000000000);
  emptyArea.Draw(&Context);
  EXPECT_EQ(Canvas.image.Count(kRed), red);
}

TEST_F(PlusPolylineDrawing, PolygonsFillInTheLineColourAndOutlineInTheSecond) {
  const std::vector<FPoint> triangle{{10, 10}, {50, 10}, {50, 50}};
  GPolygon polygon(3);
  SetPoints(polygon, triangle);
  // Outline only.
  ROroContext outline(Canvas.dc);
  outline.GetPlusContext().PushFourthColour(kBlue);
  polygon.Draw(&outline);
  EXPECT_EQ(Canvas.image.At(30, 10), kBlue);
  EXPECT_NE(Canvas.image.At(30, 30), kWhite) << "the closing edge";
  EXPECT_EQ(Canvas.image.At(45, 20), kWhite);

  // Fill only with width 0, at the second alpha.
  ColourDC filled(60, 60);
  Context.SetDC(filled.dc);
  Context.GetPlusContext().PushFourthColour(kBlue);
  Context.GetPlusContext().PushStyle(0, -1);
  polygon.Draw(&Context);
  EXPECT_EQ(filled.image.At(45, 20), kRed);
  EXPECT_EQ(filled.image.Count(kBlue), 0);
  ColourDC washed(60, 60);
  Context.SetDC(washed.dc);
  Context.PushAlphas(255, 128);
  polygon.Draw(&Context);
  EXPECT_NEAR(GetGValue(washed.image.At(45, 20)), 127, 2);
  Context.PopAlphas();
  EXPECT_EQ(Context.GetSecondAlpha(), 255);
}

TEST_F(PlusPolylineDrawing, TheDevelopmentOptionRunsARedGdiPolylineThroughThePoints) {
  platform::testing::TemporaryFolder folder;
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(folder.File("profile.ini").c_str(), FALSE));
  App.SetProfile(profile);
  FFlagOption(CString("DEVT,Graphics,0,polylines")).Set(TRUE);
  GPolygon polygon(3);
  SetPoints(polygon, {{10, 10}, {50, 10}, {50, 50}});
  Context.GetPlusContext().PushPenColour(kGreen);
  Context.GetPlusContext().PushStyle(0, -1);
  polygon.Draw(&Context);
  EXPECT_EQ(Canvas.image.At(30, 10), kRed);
  EXPECT_EQ(Canvas.image.At(50, 30), kRed);
  EXPECT_EQ(Canvas.image.At(30, 30), kWhite) << "not closed, and the fill leaves the edge's half";
  EXPECT_EQ(Canvas.image.At(45, 20), kGreen);
}

TEST(PlusPolylineDump, WritesTheNameCountBoundsAndTheGdiPlusPoints) {
  messages_testing::LoggedApplication logged;
  GPolyline line(10, 0);
  for (int i = 0; i < 10; ++i) line.SetPoint(i, FPoint(i, -i));
  EXPECT_EQ(line.Dump("label"), "label");
  std::vector<std::string> lines = logged.LogLines();
  ASSERT_GE(lines.size(), 3u);
  lines.erase(lines.begin(), lines.end() - 3);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "<V: 10 (0,-9 - 9,0)>",
                       "(0,0)(1,-1)(2,-2)(3,-3)(4,-4)(5,-5)(6,-6)(7,-7)",
                       "(2,-2)(3,-3)(4,-4)(5,-5)(6,-6)(7,-7)(8,-8)(9,-9)",
                   }));
  GPolyline short_(3, 0);
  SetPoints(short_, {{1, 2}, {3, 4}, {5, 6}});
  short_.Dump("x");
  lines = logged.LogLines();
  // Both point lines alike, and the trace writes a repeat once.
  EXPECT_EQ(lines[lines.size() - 2], "<V: 3 (1,2 - 5,6)>");
  EXPECT_EQ(lines.back(), "(1,2)(3,4)(5,6)");
}
