// The NOTAM graphic: the area it shows, its failures, and what a pilot sees in the picture.
#include "notam/notam_graphic.h"

#include <gtest/gtest.h>

#include <string>

#include "airspace/airspace_drawing.h"
#include "graphics/device_contexts.h"
#include "notam/notam_test_support.h"

namespace {

constexpr COLORREF kCoordinatesBand = RGB(196, 96, 96);

class NotamGraphicTest : public NotamAirspaceTest {
 protected:
  void SetUp() override {
    NotamAirspaceTest::SetUp();
    UseChart();
  }
  // A NOTAM whose shape is a circle of the radius at the grid point.
  FNotamEntity* AddCircleNotam(const CString& name, double x, double y, double radius) {
    FNotamEntity* notam = AddNotam(name);
    notam->GenerateCircle(status, FGridPoint(x, y), radius, nullptr);
    return notam;
  }
  static COLORREF At(FNOTAMGraphic& graphic, int x, int y) {
    FBitmapDC dc(&graphic, FRect());
    return dc.GetPixel(x, y);
  }
};

TEST_F(NotamGraphicTest, TheAreaIsTheShapeGrownByATwentiethOfItsLargerSide) {
  FNotamEntity* notam = AddNotam("A0001/26");
  FDrawingEntity* area = notam->AddDrawing(air_drawing_types::kNotamCoordinates);
  ASSERT_NE(area, nullptr);
  area->MoveTo(FGridPoint(100000, 100000));
  area->AddLineTo(FGridPoint(104000, 100000));
  area->AddLineTo(FGridPoint(104000, 98000));
  const FGridRect grid = FNOTAMGraphic::GetGridRect(*notam);
  EXPECT_DOUBLE_EQ(grid.Left(), 100000 - 200);
  EXPECT_DOUBLE_EQ(grid.Right(), 104000 + 200);
  EXPECT_DOUBLE_EQ(grid.Top(), 100000 + 200);
  EXPECT_DOUBLE_EQ(grid.Bottom(), 98000 - 200);

  FNotamEntity* point = AddNotam("A0002/26");
  point->AddDrawing(air_drawing_types::kNotamCoordinates)->MoveTo(FGridPoint(120000, 90000));
  const FGridRect single = FNOTAMGraphic::GetGridRect(*point);
  EXPECT_DOUBLE_EQ(single.Left(), 120000);
  EXPECT_DOUBLE_EQ(single.Right(), 120000);
  EXPECT_DOUBLE_EQ(single.Top(), 90000);
}

TEST_F(NotamGraphicTest, NoNotamGivesNothingAndReportsNothing) {
  FNOTAMGraphic graphic;
  EXPECT_EQ(graphic.Create(FRect(0, 0, 100, 100), nullptr, FNOTAMGraphic::kWindowFlags, 0), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(NotamGraphicTest, APictureThatCannotBeMadeIsReported) {
  FNotamEntity* notam = AddCircleNotam("A0001/26", 150000, 100000, 2000);
  FNOTAMGraphic graphic;
  EXPECT_EQ(graphic.Create(FRect(0, 0, -10, -10), notam, FNOTAMGraphic::kWindowFlags, 0), 0);
  const std::string log = ReadWhole(programFolder.File("log.txt"));
  EXPECT_NE(log.find("NtmGrphc:Crt:E001"), std::string::npos) << log;
  TakeBoxes();
}

TEST_F(NotamGraphicTest, TheNotamIsDrawnInItsColourOverTheBackground) {
  FNotamEntity* notam = AddCircleNotam("A0001/26", 150000, 100000, 2000);
  FNOTAMGraphic graphic;
  ASSERT_EQ(graphic.Create(FRect(0, 0, 120, 120), notam, FNOTAMGraphic::kWindowFlags, 0), 1);
  // The circle fills the picture but for a twentieth of its size on every side: its band lies
  // just inside its edge.
  const COLORREF background = At(graphic, 1, 1);
  EXPECT_EQ(At(graphic, 60, 60), background);
  // Going in from the left and from the top edge, the line comes, then the band.
  int left = 0, top = 0;
  while (left < 60 && At(graphic, left, 60) != kCoordinatesBand) ++left;
  while (top < 60 && At(graphic, 60, top) != kCoordinatesBand) ++top;
  EXPECT_GE(left, 3);
  EXPECT_LE(left, 15);
  EXPECT_GE(top, 3);
  EXPECT_LE(top, 15);
  EXPECT_NE(At(graphic, left - 2, 60), background);
  EXPECT_NE(background, kCoordinatesBand);
}

}  // namespace
