// The NOTAM graphic: the area it shows, its failures, and what a pilot sees in the picture.
#include "notam_ui/notam_graphic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "airspace/airspace_drawing.h"
#include "graphics/device_contexts.h"
#include "notam/notam_test_support.h"
#include "platform/mfc/print_dialog.h"
#include "platform/testing/pdf_reading.h"
#include "platform/testing/print_dialog_script.h"

namespace {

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
  // The circle fills the picture but for a twentieth of its size on every side: its outline
  // lies just inside the picture's edge, the background inside and outside it.
  const COLORREF background = At(graphic, 1, 1);
  EXPECT_EQ(At(graphic, 60, 60), background);
  // Going in from the left and from the top edge, the outline comes first.
  int left = 0, top = 0;
  while (left < 60 && At(graphic, left, 60) == background) ++left;
  while (top < 60 && At(graphic, 60, top) == background) ++top;
  EXPECT_GE(left, 3);
  EXPECT_LE(left, 15);
  EXPECT_GE(top, 3);
  EXPECT_LE(top, 15);
  // In the NOTAM's colour, purple: red and blue above green.
  const COLORREF line = At(graphic, left, 60);
  EXPECT_GT(GetRValue(line), GetGValue(line)) << std::hex << line;
  EXPECT_GT(GetBValue(line), GetGValue(line)) << std::hex << line;
}

}  // namespace

namespace {

// A NOTAM printed to a PDF, the rectangle given from its bottom-right corner: its outline in
// the NOTAM colour shows inside the rectangle and nowhere else.
TEST_F(NotamGraphicTest, PrintGraphicPrintsIntoTheRectangleInAnyCornerOrder) {
  app.StartGdiPlus();
  FNotamEntity* notam = AddCircleNotam("A0001/26", 150000, 100000, 2000);
  const std::string file = programFolder.File("graphic.pdf");
  platform::testing::PrintNextToPdf(file);
  CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_NOPAGENUMS);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  HDC printer = dialog.GetPrinterDC();
  ASSERT_NE(printer, nullptr);
  const int dpi = GetDeviceCaps(printer, LOGPIXELSX);
  DOCINFO info{};
  info.cbSize = sizeof info;
  info.lpszDocName = "NOTAM";
  ASSERT_GT(StartDoc(printer, &info), 0);
  ASSERT_GT(StartPage(printer), 0);
  {
    CDC dc;
    dc.Attach(printer);
    // One to three inches from the page's corner, given the wrong way round.
    notam->PrintGraphic(&dc, RECT{3 * dpi, 3 * dpi, dpi, dpi});
    dc.Detach();
  }
  ASSERT_GT(EndPage(printer), 0);
  ASSERT_GT(EndDoc(printer), 0);
  DeleteDC(printer);
  app.ShutdownGdiPlus();

  const auto page = platform::testing::RasterisePdfPageInColour(file, 1, 50);
  ASSERT_GT(page.width, 160);
  const auto isBand = [](unsigned rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return std::abs(r - 72) < 30 && std::abs(g - 32) < 30 && std::abs(b - 72) < 30;
  };
  int inside = 0, outside = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (isBand(page.At(x, y))) (x >= 48 && x <= 152 && y >= 48 && y <= 152 ? inside : outside) += 1;
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

}  // namespace
