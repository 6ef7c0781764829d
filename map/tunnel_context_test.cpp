// Tunnel drawing: arches at the tunnel ends, turned to face out of the line, and open tubes,
// read from the pixels of a DC at interior points; the image reports of the working images.
#include "map/tunnel_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/dword_option.h"
#include "graphics/graphics_test_support.h"
#include "graphics/polyline.h"
#include "map/test_map_window.h"
#include "platform/gdiplus/gdiplus.h"

namespace tunnel_context_test {

using graphics_testing::ShownSites;

// Both colours are fixed points of the cover checks in the fixture: kRed has no green and white
// has full green.
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

FPolyline Line(std::initializer_list<FPoint> points) {
  FPolyline line(static_cast<int>(points.size()));
  int i = 0;
  for (const FPoint& point : points) line.SetPoint(i++, point);
  return line;
}

// Target has to run before a test touches context_. It makes the DC, the view and the context
// anew, so a tunnel context copied before a second Target still refers to the earlier DC and must
// not draw any more.
class TunnelDrawing : public ::testing::Test {
 protected:
  TunnelDrawing() { app_.document.OnNewDocument(); }
  // A 120 x 120 white target at the metres per pixel (8 is scale step 0, 128 step 4).
  void Target(double metresPerPixel) {
    target_ = std::make_unique<graphics_testing::ColourDC>(120, 120, kWhite);
    // The grid square has sides of 120 * metresPerPixel, 960 at 8, so it fills the 120 pixels of
    // the bitmap exactly.
    view_ = std::make_unique<ROroTransform>(FGridRect(FGridPoint(0, static_cast<LONG>(120 * metresPerPixel)),
                                                      FGridPoint(static_cast<LONG>(120 * metresPerPixel), 0)),
                                            FScale(metresPerPixel), -1);
    context_ = std::make_unique<ROroContext>(target_->dc, view_.get());
  }
  COLORREF At(int x, int y) const { return target_->image.At(x, y); }
  // Painted in the colour, at least about half covered.
  bool Painted(int x, int y) const { return GetRValue(At(x, y)) >= 190 && GetGValue(At(x, y)) < 150; }
  // Green measures the cover: above 225 means less than an eighth covered, while Painted's limit
  // of 150 needs about 41 percent. Red stays between 200 and 255 in any mix of the two colours, so
  // Painted's 190 rules out darker ones.
  bool Blank(int x, int y) const { return GetGValue(At(x, y)) > 225; }
  bool AllBlank() const {
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x)
        if (At(x, y) != kWhite) return false;
    return true;
  }

  // Members are destroyed in reverse order, so the context goes before the view and the DC it was
  // built on, and the application goes last.
  map_testing::MapApplication app_;
  std::unique_ptr<graphics_testing::ColourDC> target_;
  std::unique_ptr<ROroTransform> view_;
  std::unique_ptr<ROroContext> context_;
};

TEST(ArchGeometry, TheSquareIsTheOddSideAtLeastTheDiagonal) {
  struct Case {
    LONG a, c, width, rectWidth, rectHeight, side;
  };
  // The a and c are the first and third numbers of an arch tuple; the core width plays no part.
  // For (7, 3, 2) the width is 7 / 2 + 1 + 2 = 6 in whole numbers, which makes the rectangle 54 by
  // 63.
  const Case cases[] = {
      {7, 2, 6, 54, 63, 83},  // diagonal 82.97: rounded up, odd
      {5, 1, 4, 36, 45, 59},  // 57.63 rounds to 58, even: 59
      {3, 1, 3, 27, 27, 39},  // 38.18 rounds down, one more: 39
  };
  for (const Case& c : cases) {
    const FArchGeometry arch = MakeArchGeometry(c.a, c.c);
    EXPECT_EQ(arch.width, c.width) << c.a;
    EXPECT_EQ(arch.rectWidth, c.rectWidth) << c.a;
    EXPECT_EQ(arch.rectHeight, c.rectHeight) << c.a;
    EXPECT_EQ(arch.side, c.side) << c.a;
  }
  // The walk takes 40 steps from 20 to 60, so its last step before the end stands at 59.
  EXPECT_EQ(LastPixelBefore(FPoint(20, 60), FPoint(60, 60)), FPoint(59, 60));
  // Three of four steps give (3, 1.5), and the half is rounded up: 11.5 becomes 12.
  EXPECT_EQ(LastPixelBefore(FPoint(10, 10), FPoint(14, 12)), FPoint(13, 12)) << "3/4 of (4, 2), rounded";
  EXPECT_EQ(LastPixelBefore(FPoint(5, 5), FPoint(5, 5)), FPoint(5, 5)) << "no length: the end itself";
}

TEST_F(TunnelDrawing, TheArchsRoundedEndSitsOnTheEndFacingOutOfTheLine) {
  struct Case {
    const char* what;
    FPolyline line;
    BOOL atStart;
    FPoint out;  // one pixel out of the line from the end
  };
  // The end cases run one pixel past (60, 60), to x 61 or y 59, because the arch is expected on
  // the last pixel covered before the end, as LastPixelBefore gives it. The start cases use the
  // first point itself.
  const Case cases[] = {
      {"start of a line going east", Line({{60, 60}, {100, 60}}), TRUE, {-1, 0}},
      {"end of a line going east", Line({{20, 60}, {61, 60}}), FALSE, {1, 0}},
      {"start of a line going south", Line({{60, 60}, {60, 100}, {90, 100}}), TRUE, {0, -1}},
      {"end of a line going north", Line({{90, 100}, {60, 100}, {60, 59}}), FALSE, {0, -1}},
  };
  for (const Case& c : cases) {
    Target(8);  // step 0: (7, 3, 2)
    ASSERT_TRUE(context_->GetScaleStep(0) == 0);
    FTunnelContext tunnel(*context_);
    EXPECT_TRUE(tunnel.DrawArch(&c.line, c.atStart, kRed)) << c.what;
    // The hollow core at the anchor (60, 60); the band 3 pixels out of the line and to both
    // sides of it, nothing 4 pixels back along the line.
    EXPECT_TRUE(Blank(60, 60)) << c.what;
    // At nine eighths the band is 7.9 pixels wide and the core 3.4, so an offset of 3 lies between
    // their half widths, 1.7 and 3.9, and an offset of 6 is clear of the arch.
    EXPECT_TRUE(Painted(60 + 3 * c.out.x, 60 + 3 * c.out.y)) << c.what;
    // Swapping x and y of the direction gives the perpendicular: (-1, 0) leads to (60, 57) here
    // and to (60, 63) on the next line.
    EXPECT_TRUE(Painted(60 + 3 * c.out.y, 60 + 3 * c.out.x)) << c.what;
    EXPECT_TRUE(Painted(60 - 3 * c.out.y, 60 - 3 * c.out.x)) << c.what;
    EXPECT_TRUE(Blank(60 - 4 * c.out.x, 60 - 4 * c.out.y)) << c.what;
    EXPECT_TRUE(Blank(60 + 6 * c.out.x, 60 + 6 * c.out.y)) << c.what;
  }
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

TEST_F(TunnelDrawing, AtStepThreeTheCoreIsClosedAndFromStepFourThereIsNoArch) {
  const FPolyline line = Line({{60, 60}, {100, 60}});
  Target(64);  // step 3: (3, 0, 1)
  FTunnelContext narrow(*context_);
  EXPECT_TRUE(narrow.DrawArch(&line, TRUE, kRed));
  EXPECT_TRUE(Painted(60, 60)) << "no core";
  EXPECT_TRUE(Blank(57, 60)) << "a band of 3 x 9/8 pixels";

  for (double scale : {128.0, 2048.0}) {
    Target(scale);
    FTunnelContext none(*context_);
    EXPECT_TRUE(none.DrawArch(&line, TRUE, kRed)) << scale;
    EXPECT_TRUE(AllBlank()) << scale;
  }
  // The context is still at 2048, where a real line succeeds without drawing, so a null polyline
  // has to fail whatever the scale step is.
  EXPECT_FALSE(FTunnelContext(*context_).DrawArch(nullptr, TRUE, kRed));
}

TEST_F(TunnelDrawing, ATubeShowsTwoEdgesOpenAtBothEnds) {
  const FPolyline line = Line({{20, 60}, {80, 60}});
  Target(8);
  // The width is pushed before the tunnel context is made, because that is a copy and does not see
  // later pushes.
  context_->PushWidth(6);
  FTunnelContext tunnel(*context_);
  ASSERT_TRUE(tunnel.DrawTube(&line, kRed));
  for (int x : {22, 50, 78}) {
    // Black over 57..63, white over 58..62: an edge on either side, four pixels of core.
    EXPECT_TRUE(Painted(x, 57) || Painted(x, 58)) << x;
    // An edge is about one pixel thick and may fall across two rows, so one well covered row of
    // the two is enough.
    EXPECT_TRUE(Painted(x, 62) || Painted(x, 63)) << x;
    for (int y : {59, 60, 61, 55, 65}) EXPECT_EQ(At(x, y), kWhite) << x << "," << y;
  }
  for (int y = 50; y <= 70; ++y) {
    EXPECT_EQ(At(18, y), kWhite) << "nothing before the start, " << y;
    EXPECT_EQ(At(82, y), kWhite) << "nothing past the end, " << y;
  }
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

TEST_F(TunnelDrawing, NarrowTubesArePlainLinesAndWidthZeroDrawsNothing) {
  const FPolyline line = Line({{20, 60}, {80, 60}});
  for (LONG width : {2, 1}) {
    Target(8);
    context_->PushWidth(width);
    FTunnelContext tunnel(*context_);
    EXPECT_TRUE(tunnel.DrawTube(&line, kRed)) << width;
    EXPECT_TRUE(Painted(50, 60)) << width;
    EXPECT_EQ(At(50, 63), kWhite) << width;
  }
  Target(8);
  context_->PushWidth(0);
  FTunnelContext none(*context_);
  EXPECT_FALSE(none.DrawTube(&line, kRed));
  EXPECT_FALSE(none.DrawTube(nullptr, kRed));
  const FPolyline point = Line({{20, 60}});
  // The context named none was copied before this push and keeps its width of 0. The new copy has
  // width 6, so only the missing second point can stop it.
  context_->PushWidth(6);
  EXPECT_FALSE(FTunnelContext(*context_).DrawTube(&point, kRed)) << "one point";
  EXPECT_TRUE(AllBlank());
}

TEST_F(TunnelDrawing, WorkingImagesAreReportedUnderTheirNamesWhenAsked) {
  const std::filesystem::path folder = app_.dir.Path() + std::string("/captures");
  std::filesystem::create_directories(folder);
  // The reports go to the folder of this capture path. It was created just above, so its listing
  // is the list of reports.
  ASSERT_TRUE(GetApplicationProfile()->WriteString("PATHS", "Capture", (folder / "capture.txt").c_str()));
  for (const char* flag : {"context", "exp", "alpha", "gray"}) FFlagOption(CString("REPORTS,Image,0,") + flag).Set(TRUE);
  const FPolyline line = Line({{60, 60}, {100, 60}});
  Target(8);
  context_->PushWidth(6);
  FTunnelContext tunnel(*context_);
  EXPECT_TRUE(tunnel.DrawArch(&line, TRUE, kRed));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().stem().string());
  // The order of a directory listing is unspecified, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "arch", "rotated"}));
  // The mask is the 83-pixel square reduced by 8, not 9.
  std::ifstream alpha(folder / "alpha", std::ios::binary);
  // A bitmap file starts with 14 bytes of file header; width and height follow at offsets 18 and
  // 22, low byte first, so 26 bytes reach just past the height. The low byte is enough for 83 / 8
  // = 10, where a ninth would give 9.
  char header[26] = {};
  alpha.read(header, sizeof header);
  EXPECT_EQ(static_cast<unsigned char>(header[18]), 10u) << "width";
  EXPECT_EQ(static_cast<unsigned char>(header[22]), 10u) << "height";

  // The folder is emptied so that the arch's images do not count among the tube's.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(tunnel.DrawTube(&line, kRed));
  names.clear();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "tube"}));
  for (const char* flag : {"context", "exp", "alpha", "gray"}) FFlagOption(CString("REPORTS,Image,0,") + flag).Set(FALSE);
}

TEST_F(TunnelDrawing, AGdiPlusFailureReportsItsSiteAndGivesUpThatPartOnly) {
  const FPolyline line = Line({{60, 60}, {100, 60}});
  Target(8);
  context_->PushWidth(6);
  FTunnelContext tunnel(*context_);
  platform::SetGdiplusTransformFails(true);
  // These are EXPECTs because a failed ASSERT would leave the test with the failure still switched
  // on.
  EXPECT_FALSE(tunnel.DrawArch(&line, TRUE, kRed));
  EXPECT_FALSE(tunnel.DrawTube(&line, kRed));
  platform::SetGdiplusTransformFails(false);
  EXPECT_EQ(ShownSites(), (std::vector<std::string>{"E0505 TnlCntxt:DrwArch:E004B", "E0505 TnlCntxt:DrwTube:E001B"}));
  EXPECT_TRUE(AllBlank());
  // This is the same tunnel context that failed above, so a failure has to leave its DC and stacks
  // usable.
  EXPECT_TRUE(tunnel.DrawTube(&line, kRed)) << "the next part is drawn";
  EXPECT_TRUE(Painted(80, 57) || Painted(80, 58));
}

}  // namespace tunnel_context_test
