// Path figures and hatches built from command lists: lines and arcs through the map transform,
// hatch lines read back as pixels, and the reports of refused GDI+ calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "drawing/command_list.h"
#include "drawing/test_commands.h"
#include "foundation/test_lists.h"
#include "geo/oro_transform.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/graphics_path.h"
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

int PointCount(const GPlusPath& path) {
  INT count = 0;
  GdipGetPointCount(path.GetNative(), &count);
  return count;
}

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
  EXPECT_EQ(PointCount(path), 0);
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
  EXPECT_EQ(PointCount(chord), 2);
  EXPECT_EQ(Bounds(chord).Width, 200);
  EXPECT_EQ(Bounds(chord).Height, 0);
  // A circle within one pixel: its chord has equal pixel ends and adds nothing.
  GPlusPath dot(0);
  EXPECT_EQ(list.AddPathArc(dot, View(10), MakeCommandArc(P(500, 500), P(498, 500), P(502, 500), TRUE)), 1);
  EXPECT_EQ(PointCount(dot), 0);
  // An arc-to from nowhere has no circle: nothing is added.
  EXPECT_EQ(list.AddPathArc(dot, view, MakeCommandArc(P(500, 500), FGridPoint(), P(600, 500), TRUE)), 1);
  EXPECT_EQ(PointCount(dot), 0);
  EXPECT_TRUE(LastBoxText().empty());

  RefusedPath refused;
  EXPECT_EQ(list.AddPathArc(refused, view, clockwise), 0);
  EXPECT_EQ(refused.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(LastBoxText(), SystemBox("CmdLst:AddPthArc:E001"));
}

using Hatch = void (FCommandList::*)(GGraphics&, const FRect&, const GPen&, int) const;

TEST(CommandListPaths, HatchLinesCrossTheRectangle) {
  StartedApplication started;
  const FCommandList list;
  const GPen pen(RGB(0, 0, 0), 1);
  struct Case {
    Hatch hatch;
    // Whether an inner pixel (relative to the rectangle) lies on a line.
    std::function<bool(int, int)> onLine;
  };
  const Case cases[] = {
      {&FCommandList::HatchBackward, [](int x, int y) { return (x + y) % 10 == 0; }},
      {&FCommandList::HatchForward, [](int x, int y) { return (x - y) % 10 == 0; }},
      {&FCommandList::HatchVertical, [](int x, int) { return x == 10; }},
  };
  for (const Case& c : cases) {
    for (const FPoint origin : {FPoint(0, 0), FPoint(4, 3)}) {
      GBitmap bitmap(30, 20, PixelFormat32bppARGB, RGB(255, 255, 255), 0);
      GGraphics graphics(&bitmap);
      graphics.SetSmoothingMode(SmoothingModeNone);
      const FRect rect(origin.x, origin.y, origin.x + 20, origin.y + 10);
      (list.*c.hatch)(graphics, rect, pen, 10);
      for (int y = 1; y < 10; ++y) {
        for (int x = 1; x < 20; ++x) {
          const int alpha = gdiplus_testing::Alpha(bitmap.GetNative(), origin.x + x, origin.y + y);
          EXPECT_EQ(alpha, c.onLine(x, y) ? 255 : 0) << x << "," << y;
        }
      }
      // Vertical lines at x = 0 and 10 only, not at the right edge.
      if (c.hatch == &FCommandList::HatchVertical) {
        EXPECT_EQ(gdiplus_testing::Alpha(bitmap.GetNative(), origin.x, origin.y + 5), 255);
        EXPECT_EQ(gdiplus_testing::Alpha(bitmap.GetNative(), origin.x + 20, origin.y + 5), 0);
      }
      // A spacing below 1 would never reach the end: nothing is drawn and nothing reported.
      GBitmap clean(30, 20, PixelFormat32bppARGB, RGB(255, 255, 255), 0);
      GGraphics none(&clean);
      for (int spacing : {0, -1}) (list.*c.hatch)(none, rect, pen, spacing);
      for (int x = 0; x < 30; ++x) EXPECT_EQ(gdiplus_testing::Alpha(clean.GetNative(), x, 5), 0);
    }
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
