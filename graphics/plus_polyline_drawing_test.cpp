// Stroking GPolyline and filling GPolygon from a map drawing context.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/dword_option.h"
#include "foundation/profile_map.h"
#include "foundation/test_lists.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "graphics/plus_polyline.h"
#include "graphics/test_application.h"
#include "platform/testing/temporary_folder.h"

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
  void SetUp() override { context_.GetPlusContext().PushPenColour(kRed); }

  graphics_testing::GdiPlusApplication started_;
  FApplication& app_ = started_.app;
  ColourDC canvas_{60, 60};
  ROroContext context_{canvas_.dc};
};

}  // namespace

TEST_F(PlusPolylineDrawing, EndSegmentsAndMiddleNeedEnoughPoints) {
  GPolyline two(2, 0);
  SetPoints(two, {{10, 10}, {50, 10}});
  two.DrawEndSegments(&context_, 0);
  GPolyline three(3, 0);
  SetPoints(three, {{10, 10}, {50, 10}, {50, 50}});
  three.DrawMiddle(&context_, 0);
  EXPECT_EQ(canvas_.image.Count(kWhite), 60 * 60);

  // Four points: the end segments leave the middle one out, and the middle draws only it.
  GPolyline four(4, 0);
  SetPoints(four, {{10, 10}, {50, 10}, {50, 50}, {10, 50}});
  four.DrawEndSegments(&context_, 0);
  EXPECT_EQ(canvas_.image.At(30, 10), kRed);
  EXPECT_EQ(canvas_.image.At(30, 50), kRed);
  EXPECT_EQ(canvas_.image.At(50, 30), kWhite);
  EXPECT_EQ(context_.GetPlusContext().GetCaps(), kPlusDefaultCaps) << "caps popped";
  ColourDC middle(60, 60);
  context_.SetDC(middle.dc);
  four.DrawMiddle(&context_, 0);
  EXPECT_EQ(middle.image.At(50, 30), kRed);
  EXPECT_EQ(middle.image.At(30, 10), kWhite);
}

TEST_F(PlusPolylineDrawing, LinesNeedAColourAWidthAndARangeWithinThePoints) {
  GPolyline line(3, 0);
  SetPoints(line, {{10, 10}, {50, 10}, {50, 50}});
  line.DrawLines(&context_, 1, 3);  // past the last point
  context_.GetPlusContext().PushStyle(0, -1);
  line.DrawLines(&context_, -1, -1);
  EXPECT_EQ(canvas_.image.Count(kWhite), 60 * 60);
  context_.GetPlusContext().PopStyle();
  line.DrawLines(&context_, 1, -1 + 3);  // points 1 and 2
  EXPECT_EQ(canvas_.image.At(50, 30), kRed);
  EXPECT_EQ(canvas_.image.At(30, 10), kWhite);

  // Without its GDI+ array (a base that could not be had) nothing is drawn.
  const int red = canvas_.image.Count(kRed);
  GPolyline empty(2000000000, 0);
  empty.DrawLines(&context_, -1, -1);
  empty.DrawEndSegments(&context_, 0);
  GPolygon emptyArea(2000000000);
  emptyArea.Draw(&context_);
  EXPECT_EQ(canvas_.image.Count(kRed), red);
}

TEST_F(PlusPolylineDrawing, PolygonsFillInTheLineColourAndOutlineInTheSecond) {
  const std::vector<FPoint> triangle{{10, 10}, {50, 10}, {50, 50}};
  GPolygon polygon(3);
  SetPoints(polygon, triangle);
  // Outline only.
  ROroContext outline(canvas_.dc);
  outline.GetPlusContext().PushFourthColour(kBlue);
  polygon.Draw(&outline);
  EXPECT_EQ(canvas_.image.At(30, 10), kBlue);
  EXPECT_NE(canvas_.image.At(30, 30), kWhite) << "the closing edge";
  EXPECT_EQ(canvas_.image.At(45, 20), kWhite);

  // Fill only with width 0, at the second alpha.
  ColourDC filled(60, 60);
  context_.SetDC(filled.dc);
  context_.GetPlusContext().PushFourthColour(kBlue);
  context_.GetPlusContext().PushStyle(0, -1);
  polygon.Draw(&context_);
  EXPECT_EQ(filled.image.At(45, 20), kRed);
  EXPECT_EQ(filled.image.Count(kBlue), 0);
  ColourDC washed(60, 60);
  context_.SetDC(washed.dc);
  context_.PushAlphas(255, 128);
  polygon.Draw(&context_);
  EXPECT_NEAR(GetGValue(washed.image.At(45, 20)), 127, 2);
  context_.PopAlphas();
  EXPECT_EQ(context_.GetSecondAlpha(), 255);
}

TEST_F(PlusPolylineDrawing, TheDevelopmentOptionRunsARedGdiPolylineThroughThePoints) {
  platform::testing::TemporaryFolder folder;
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(folder.File("profile.ini").c_str(), FALSE));
  app_.SetProfile(profile);
  FFlagOption(CString("DEVT,Graphics,0,polylines")).Set(TRUE);
  GPolygon polygon(3);
  SetPoints(polygon, {{10, 10}, {50, 10}, {50, 50}});
  context_.GetPlusContext().PushPenColour(kGreen);
  context_.GetPlusContext().PushStyle(0, -1);
  polygon.Draw(&context_);
  EXPECT_EQ(canvas_.image.At(30, 10), kRed);
  EXPECT_EQ(canvas_.image.At(50, 30), kRed);
  EXPECT_EQ(canvas_.image.At(30, 30), kWhite) << "not closed, and the fill leaves the edge's half";
  EXPECT_EQ(canvas_.image.At(45, 20), kGreen);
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
