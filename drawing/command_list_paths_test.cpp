// Path figures and hatches built from command lists: lines and arcs through the map transform,
// hatch lines read back as pixels, and the reports of refused GDI+ calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shapes/command_list.h"
#include "drawing/hatch_lines.h"
#include "drawing/test_commands.h"
#include "foundation/test_lists.h"
#include "geo/oro_transform.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/graphics_path.h"
#include "graphics/test_application.h"
#include "platform/gdiplus/gdiplus_test_support.h"

using foundation_testing::LastBoxText;

namespace {

std::string SystemBox(const std::string& site) { return "E0505  System error detected at: '" + site + "'"; }

FGridPoint P(double x, double y) { return FGridPoint(x, y); }

// Grid (0, 0) to (1000, 1000) at the metres per pixel; pixel rows count down from northing 1000.
ROroTransform View(double metresPerPixel) {
  return ROroTransform(FGridRect(P(0, 1000), P(1000, 0)), FScale(metresPerPixel), -1);
}

GpRectF Bounds(const GPlusPath& path) {
  GpRectF bounds{};
  GdipGetPathWorldBounds(path.GetNative(), &bounds, nullptr, nullptr);
  return bounds;
}

int RawPointCount(const GPlusPath& path) {
  INT count = 0;
  GdipGetPointCount(path.GetNative(), &count);
  return count;
}

// Nothing added since the path was made (the layer counts a point in a new path).
bool IsUntouched(const GPlusPath& path) { return RawPointCount(path) == RawPointCount(GPlusPath(0)); }

// A path GDI+ refused to make: every call on it fails.
class RefusedPath : public GPlusPath {
 public:
  RefusedPath() : GPlusPath(0, nullptr) {}
};

TEST(CommandListPaths, LinesThroughTheTransform) {
  StartedApplication started;
  const FCommandList list;
  const ROroTransform view = View(10);
  GPlusPath path(0);
  list.AddPathLine(path, view, P(0, 0), P(3, 0));  // one pixel
  EXPECT_TRUE(IsUntouched(path));
  // From nowhere: nothing is stroked from off the map, the next line starts its own figure.
  list.AddPathLine(path, view, FGridPoint(), P(500, 500));
  list.AddPathLine(path, view, P(500, 500), P(600, 400));
  EXPECT_EQ(path.GetLastStatus(), Ok);
  const GpRectF bounds = Bounds(path);
  EXPECT_EQ(bounds.X, 50);
  EXPECT_EQ(bounds.Y, 50);
  EXPECT_EQ(bounds.Width, 10);
  EXPECT_EQ(bounds.Height, 10);

  RefusedPath refused;
  list.AddPathLine(refused, view, P(0, 0), P(500, 0));
  EXPECT_EQ(refused.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(LastBoxText(), SystemBox("CmdLst:AddPthLne:E001"));
}

TEST(CommandListPaths, ArcsTakeTheirAnglesOrBecomeChords) {
  StartedApplication started;
  const FCommandList list;
  const ROroTransform view = View(1);
  // Half circles from west to east about (500, 500): clockwise on the map runs through the
  // north, which is above the pixel chord (row 500); anticlockwise below it.
  const FGridArc clockwise = MakeCommandArc(P(500, 500), P(400, 500), P(600, 500), TRUE);
  const FGridArc anticlockwise = MakeCommandArc(P(500, 500), P(400, 500), P(600, 500), FALSE);
  EXPECT_EQ(clockwise.GetStartAngleDegrees(), -180.0f);
  EXPECT_EQ(clockwise.GetSweepDegrees(), 180.0f);
  EXPECT_EQ(anticlockwise.GetSweepDegrees(), -180.0f);
  EXPECT_FLOAT_EQ(MakeCommandArc(P(500, 500), P(500, 600), P(600, 500), TRUE).GetStartAngleDegrees(), -90.0f);
  const struct {
    const FGridArc& arc;
    float top;
  } cases[] = {{clockwise, 400}, {anticlockwise, 500}};
  for (const auto& c : cases) {
    GPlusPath path(0);
    EXPECT_EQ(list.AddPathArc(path, view, c.arc), 1);
    const GpRectF bounds = Bounds(path);
    EXPECT_NEAR(bounds.X, 400, 0.01);
    EXPECT_NEAR(bounds.Width, 200, 0.01);
    EXPECT_NEAR(bounds.Y, c.top, 0.01);
    EXPECT_NEAR(bounds.Height, 100, 0.01);
  }

  // A circle far beyond the pixel range: the chord alone.
  GPlusPath chord(0);
  EXPECT_EQ(list.AddPathArc(chord, view, MakeCommandArc(P(500, 500 - 3e8), P(400, 500), P(600, 500), TRUE)), 1);
  EXPECT_EQ(Bounds(chord).Width, 200);
  EXPECT_EQ(Bounds(chord).Height, 0);
  // A circle within one pixel: its chord has equal pixel ends and adds nothing.
  GPlusPath dot(0);
  EXPECT_EQ(list.AddPathArc(dot, View(10), MakeCommandArc(P(500, 500), P(498, 500), P(502, 500), TRUE)), 1);
  EXPECT_TRUE(IsUntouched(dot));
  // An arc-to from nowhere has no circle: nothing is added.
  EXPECT_EQ(list.AddPathArc(dot, view, MakeCommandArc(P(500, 500), FGridPoint(), P(600, 500), TRUE)), 1);
  EXPECT_TRUE(IsUntouched(dot));
  EXPECT_TRUE(LastBoxText().empty());

  RefusedPath refused;
  EXPECT_EQ(list.AddPathArc(refused, view, clockwise), 0);
  EXPECT_EQ(refused.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(LastBoxText(), SystemBox("CmdLst:AddPthArc:E001"));
}

TEST(HatchLines, StepByTheSpacingFromTheTopLeftCorner) {
  auto text = [](const std::vector<FRect>& lines) {
    std::string t;
    for (const FRect& l : lines) t += std::to_string(l.left) + "," + std::to_string(l.top) + "-" +
                                    std::to_string(l.right) + "," + std::to_string(l.bottom) + " ";
    return t;
  };
  const FRect rect(0, 0, 20, 10);
  EXPECT_EQ(text(GetHatchLines(HatchKind::kBackward, rect, 10)), "0,0-0,0 0,10-10,0 10,10-20,0 ");
  EXPECT_EQ(text(GetHatchLines(HatchKind::kForward, rect, 10)), "20,0-20,0 10,0-20,10 0,0-10,10 ");
  EXPECT_EQ(text(GetHatchLines(HatchKind::kVertical, rect, 10)), "0,0-0,10 10,0-10,10 ");
  EXPECT_EQ(text(GetHatchLines(HatchKind::kVertical, FRect(4, 3, 24, 13), 10)), "4,3-4,13 14,3-14,13 ");
  EXPECT_EQ(text(GetHatchLines(HatchKind::kBackward, FRect(4, 3, 24, 13), 25)), "4,3-4,3 19,13-24,8 ");
  for (HatchKind kind : {HatchKind::kBackward, HatchKind::kForward, HatchKind::kVertical}) {
    for (int spacing : {0, -1}) EXPECT_TRUE(GetHatchLines(kind, rect, spacing).empty());
    EXPECT_TRUE(GetHatchLines(kind, FRect(10, 10, 0, 0), 1).empty());
  }
  // Near the coordinate limits the sum of width and height does not wrap.
  EXPECT_EQ(GetHatchLines(HatchKind::kForward, FRect(-2000000000, 0, 2000000000, 1), 1000000000).size(), 5u);
}

using Hatch = void (FCommandList::*)(GGraphics&, const FRect&, const GPen&, int) const;

TEST(CommandListPaths, HatchesDrawTheirLinesWithThePen) {
  StartedApplication started;
  const FCommandList list;
  const GPen pen(RGB(0, 0, 0), 1);
  const std::pair<Hatch, HatchKind> cases[] = {{&FCommandList::HatchBackward, HatchKind::kBackward},
                                               {&FCommandList::HatchForward, HatchKind::kForward},
                                               {&FCommandList::HatchVertical, HatchKind::kVertical}};
  for (const auto& [hatch, kind] : cases) {
    const FRect rect(4, 3, 24, 13);
    GBitmap bitmap(30, 20, PixelFormat32bppARGB, RGB(255, 255, 255), 0);
    GGraphics graphics(&bitmap);
    graphics.SetSmoothingMode(SmoothingModeNone);
    (list.*hatch)(graphics, rect, pen, 10);
    // Every inner row: one lit pixel per line crossing it, within a pixel of the line (the
    // layer's aliased rasteriser may round an anti-diagonal to the left).
    for (int y = rect.top + 1; y < rect.bottom; ++y) {
      std::vector<double> crossings;
      for (const FRect& l : GetHatchLines(kind, rect, 10)) {
        if (l.top == l.bottom) continue;
        crossings.push_back(l.left + double(l.right - l.left) * (y - l.top) / (l.bottom - l.top));
      }
      int lit = 0;
      for (int x = 0; x < 30; ++x) {
        if (gdiplus_testing::Alpha(bitmap.GetNative(), x, y) == 0) continue;
        ++lit;
        bool near = false;
        for (double c : crossings) near = near || (x >= c - 1 && x <= c + 1);
        EXPECT_TRUE(near) << x << "," << y;
      }
      EXPECT_EQ(lit, static_cast<int>(crossings.size())) << y;
    }
    // A spacing below 1 would never reach the end: nothing is drawn and nothing reported.
    GBitmap clean(30, 20, PixelFormat32bppARGB, RGB(255, 255, 255), 0);
    GGraphics none(&clean);
    for (int spacing : {0, -1}) (list.*hatch)(none, rect, pen, spacing);
    for (int x = 0; x < 30; ++x) EXPECT_EQ(gdiplus_testing::Alpha(clean.GetNative(), x, 8), 0);
  }
  EXPECT_TRUE(LastBoxText().empty());

  GGraphics nowhere(static_cast<const CDC*>(nullptr));
  const std::pair<Hatch, const char*> refusals[] = {{&FCommandList::HatchBackward, "CmdLst:HatchBck:E001"},
                                                    {&FCommandList::HatchForward, "CmdLst:HatchFwd:E001"},
                                                    {&FCommandList::HatchVertical, "CmdLst:HatchVert:E001"}};
  for (const auto& [hatch, site] : refusals) {
    (list.*hatch)(nowhere, FRect(0, 0, 20, 10), pen, 10);
    EXPECT_EQ(LastBoxText(), SystemBox(site));
  }
  EXPECT_EQ(nowhere.GetLastStatus(), InvalidParameter);
}

}  // namespace
