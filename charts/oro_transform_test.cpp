/*
 * Checks how a view is set up and moved: from a centre, from a rectangle at a given scale or
 * fitted into pixels, and then by zooming, scrolling and placing points. Origins snap to whole
 * pixels, so positions are compared within a tolerance, often 16 m, which is half a pixel at the
 * default 32 m. Failures are checked through the message boxes caught by the test platform: some
 * calls report a missing chart, others quietly do nothing. The last tests cover the texts written
 * for logs and descriptions.
 */
#include "geo/oro_transform.h"

#include <gtest/gtest.h>

#include "charts/transform_test_chart.h"
#include "geo/geo_describers.h"
#include "geo/grid_test_shapes.h"
#include "platform/testing/modal_script.h"

namespace {

// Neither coordinate is a multiple of 32, so a view centred here has to snap its origin.
const FGridPoint kHome(500123, 400456);
const FRect kWindow(0, 0, 640, 480);

void ExpectNear(const FDecPoint& point, const FDecPoint& expected, double tolerance) {
  ExpectPoint(point, expected.GetX(), expected.GetY(), tolerance);
}

// Gives the texts in the order shown; an empty list proves that nothing was reported.
std::vector<std::string> ShownTexts() {
  std::vector<std::string> texts;
  for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

TEST_F(TransformTest, SetsTheOriginOnThePixelRaster) {
  ROroTransform view = SmallView();
  view.SetOrigin(FGridPoint(805, 401));
  // At 2 m per pixel, 805 is 402.5 pixels and rounds to 403, hence 806; likewise 401 becomes 402.
  ExpectPoint(view.GetOrigin(), 806, 402);
  view.SetOrigin(FGridPoint());
  // An undefined origin is ignored and the old one stays.
  ExpectPoint(view.GetOrigin(), 806, 402);
  view.SetScale(0);
  view.SetOrigin(FGridPoint(12.5, -12.5));  // whole metres, halves away from zero
  ExpectPoint(view.GetOrigin(), 13, -13);
  view.SetScale(2.0 + 1.0 / 64);  // 64.5 / 32 rounds to 65 / 32
  // A scale given as a double is held in 32nds of a metre.
  EXPECT_EQ(view.GetScale(), FScale(65, 32));
  EXPECT_EQ(view.GetMetresPerPixelX(), 65.0 / 32);
  EXPECT_EQ(view.GetMetresPerPixelY(), 65.0 / 32);
}

TEST_F(TransformTest, TheCentreConstructorDefinesTheViewAtTheDefaultScale) {
  const ROroTransform view(kHome, kWindow, &chart);
  EXPECT_EQ(view.GetMetresPerPixelY(), 32);
  // The sign follows from the order of the pixel rectangle's top and bottom: 0 to 480 gives -1,
  // and 480 to 0 below gives 1.
  EXPECT_EQ(view.GetYSign(), -1);
  EXPECT_EQ(view.GetChart(), &chart);
  ExpectNear(view.GetGridRect().GetCentre(), kHome, 16);
  // Counted upwards, the pixels still show the same area.
  const ROroTransform upwards(kHome, FRect(0, 480, 640, 0), &chart);
  EXPECT_EQ(upwards.GetYSign(), 1);
  ExpectNear(upwards.GetGridRect().GetCentre(), kHome, 16);
}

TEST_F(TransformTest, TheBitmapConstructorTakesTheRectangleAtTheScale) {
  const FGridRect area(FGridPoint(1000, 5000), FGridPoint(3000, 4000));
  const ROroTransform bitmap(area, FScale(4.0), -1);
  ExpectPoint(bitmap.GetOrigin(), 1000, 5000);
  // The pixel size comes from the area: 2000 m / 4 = 500 across and 1000 m / 4 = 250 down.
  EXPECT_EQ(bitmap.GetPixelRect(), FRect(0, 0, 500, 250));
  EXPECT_EQ(bitmap.GetChart(), nullptr);
  // A ratio of its own divisor is kept exactly for the integer form: 5 m at 5/2 is 2 pixels.
  const ROroTransform ratio(area, FScale(5, 2), 1);
  // Turned into 32nds, the scale would be 80/32, the same value with another divisor.
  EXPECT_EQ(ratio.GetScale().GetDivisor(), 2u);
  EXPECT_EQ(ratio.GetMetresPerPixelY(), 2.5);
  EXPECT_EQ(ratio.GetPixelRect(), FRect(0, 0, 800, 400));
  const POINT east{1005, 4995};
  EXPECT_EQ(ratio.GridToPixel(&east), FPoint(2, -2));
}

TEST_F(TransformTest, FitsAGridRectangleIntoThePixels) {
  const FRect square(0, 0, 400, 400);
  struct Case {
    const char* name;
    FGridRect area;
    FRect pixels;
    double factor;
    double metresPerPixel;
    LONG ySign;
  };
  const FGridRect wide(FGridPoint(100000, 60000), FGridPoint(120000, 50000));
  const FGridRect wider(FGridPoint(100000, 60000), FGridPoint(140000, 50000));
  // The longer side decides: 20000 m over 400 pixels is 50 m per pixel. With factor 2 the exact
  // fit gives way to a zoom step, 50 to 64 and 100 to 128. No width gives a very large scale
  // instead of a division by zero, and 1000.5 / 400 = 2.50125 is held as 80/32 = 2.5.
  for (const Case& c : {Case{"wide", wide, square, 0, 50, -1}, Case{"bottom-up", wide, FRect(0, 400, 400, 0), 0, 50, 1},
                        Case{"no width", wide, FRect(0, 0, 0, 400), 0, 1000000, -1},
                        Case{"zooms out to 64", wide, square, 2, 64, -1},
                        Case{"zooms out once", wider, square, 2, 128, -1},
                        Case{"half a metre over",
                             FGridRect(FGridPoint(100000, 51000), FGridPoint(101000.5, 50000)), square, 0, 2.5, -1}}) {
    const ROroTransform view(c.area, c.pixels, &chart, c.factor);
    EXPECT_EQ(view.GetMetresPerPixelY(), c.metresPerPixel) << c.name;
    EXPECT_EQ(view.GetYSign(), c.ySign) << c.name;
    EXPECT_EQ(view.GetPixelRect(), c.pixels) << c.name;
  }
  // Filling the width, centred across: the origin is 5000 m north of the rectangle.
  const ROroTransform fitted(wide, square, &chart, 0);
  // 400 pixels at 50 m cover 20000 m from north to south; the area needs 10000, so half of the
  // rest lies above it.
  ExpectPoint(fitted.GetOrigin(), 100000, 65000);
  const ROroTransform upwards(wide, FRect(0, 400, 400, 0), &chart, 0);
  ExpectPoint(upwards.GetGridRect().GetFirst(), 100000, 65000);
  ExpectPoint(upwards.GetGridRect().GetSecond(), 120000, 45000);
  // Filling the height, centred along.
  const ROroTransform tall(FGridRect(FGridPoint(100000, 70000), FGridPoint(110000, 50000)), square, &chart, 0);
  // Here the spare 10000 m is across, so the view begins 5000 m west of the area.
  ExpectPoint(tall.GetOrigin(), 95000, 70000);
  // Up to 1000 m either way: the default scale about the centre, whatever the pixels.
  const ROroTransform small(FGridRect(FGridPoint(100000, 51000), FGridPoint(101000, 50000)), FRect(0, 0, 40, 30),
                            &chart, 0);
  EXPECT_EQ(small.GetMetresPerPixelY(), 32);
  ExpectNear(small.GetGridRect().GetCentre(), FGridPoint(100500, 50500), 16);
  EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(TransformTest, FittingEndsWhenZoomingOutChangesNothing) {
  const FTestChart noFirstList(false);
  const FGridRect wide(FGridPoint(100000, 60000), FGridPoint(120000, 50000));
  // Without a first zoom list the scale can't grow, so fitting must stop at the exact fit of 50
  // and not loop forever.
  const ROroTransform view(wide, FRect(0, 0, 400, 400), &noFirstList, 2);
  EXPECT_EQ(view.GetMetresPerPixelY(), 50);
  // Past the largest scale a transform can hold.
  const ROroTransform far(wide, FRect(0, 0, 400, 400), &chart, 1e12);
  // No scale can satisfy this factor, so fitting has to end once the scale stops growing.
  EXPECT_GT(far.GetMetresPerPixelY(), 1e8);
}

TEST_F(TransformTest, FittingWithoutAChartReportsOnce) {
  const FRect square(0, 0, 400, 400);
  const ROroTransform view(FGridRect(FGridPoint(0, 20000), FGridPoint(20000, 0)), square, nullptr, 2);
  // Comparing the whole list proves that there is one message and not one per zoom step.
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"E0501  Logic error detected at: 'MapXfm:Cstr1:E001'"});
  EXPECT_EQ(view.GetMetresPerPixelY(), 0);
  ExpectPoint(view.GetOrigin(), 0, 0);
  // The pixel rectangle is kept although scale and origin stay at zero.
  EXPECT_EQ(view.GetPixelRect(), square);
}

TEST_F(TransformTest, ZoomsAlongTheChartsListsKeepingTheCentre) {
  ROroTransform view(kHome, kWindow, &chart);
  view.SetScale(16);
  view.CentreOn(kHome);
  const FGridPoint centre = view.GetGridRect().GetCentre();
  view.ZoomIn(2);
  EXPECT_EQ(view.GetMetresPerPixelY(), 8);
  ExpectNear(view.GetGridRect().GetCentre(), centre, 8);
  struct Step {
    bool in;
    int selector;
    double metresPerPixel;
  };
  // Each step starts from the scale the one before left, beginning at 8. Selectors 2 and 0 land on
  // 8 and 16, and 17 and 18 on 6 and 12, so a change of selector moves to the next scale of the
  // other list: 8 in to 6, 12 out to 16.
  for (const Step& s : {Step{true, 17, 6}, Step{false, 18, 12}, Step{false, 2, 16}, Step{true, 0, 8},
                        Step{false, 17, 12}, Step{true, 18, 6}}) {
    const FGridPoint before = view.GetGridRect().GetCentre();
    s.in ? view.ZoomIn(s.selector) : view.ZoomOut(s.selector);
    EXPECT_EQ(view.GetMetresPerPixelY(), s.metresPerPixel) << s.selector;
    ExpectNear(view.GetGridRect().GetCentre(), before, 12);
  }
}

// In all three cases zooming leaves the scale as it was and shows no message, unlike defining a
// view without a chart.
TEST_F(TransformTest, ZoomingNeedsAChartAFirstListAndAScale) {
  const FTestChart noFirstList(false);
  ROroTransform withoutList(kHome, kWindow, &noFirstList);
  withoutList.ZoomIn(17);
  withoutList.ZoomOut(2);
  EXPECT_EQ(withoutList.GetMetresPerPixelY(), 32);
  ROroTransform unscaled(kHome, kWindow, &chart);
  unscaled.SetScale(0);
  unscaled.ZoomOut(2);
  EXPECT_EQ(unscaled.GetMetresPerPixelY(), 0);
  ROroTransform chartless = SmallView();
  chartless.ZoomIn(2);
  EXPECT_EQ(chartless.GetMetresPerPixelY(), 2);
  EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(TransformTest, DefiningTheViewWithoutAChartClearsTheScaleAndTheChart) {
  ROroTransform view(kHome, kWindow, &chart);
  const FGridPoint origin = view.GetOrigin();
  view.ZoomDefine(FGridPoint(0, 0), FRect(0, 0, 10, 10), nullptr);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"E0501  Logic error detected at: 'MapXfm:ZoomDef:E001'"});
  EXPECT_EQ(view.GetMetresPerPixelY(), 0);
  EXPECT_EQ(view.GetScale().GetDividend(), 0u);
  EXPECT_EQ(view.GetChart(), nullptr);
  // The origin and pixels passed in are dropped along with the call; the view keeps its old ones
  // but can't convert until it has a scale again.
  ExpectPoint(view.GetOrigin(), origin.GetX(), origin.GetY());
  EXPECT_EQ(view.GetPixelRect(), kWindow);
}

TEST_F(TransformTest, PlacesAPointUnderAPixelInsideTheView) {
  ROroTransform view(kHome, kWindow, &chart);
  const FGridPoint target(501000, 401000);
  const FGridPoint origin = view.GetOrigin();
  // Without the chart's projection the point has no geographic place.
  view.PlacePointAtPixel(target, FPoint(100, 200));
  ExpectPoint(view.GetOrigin(), origin.GetX(), origin.GetY());
  // Placing a point goes through its geographic position, so it works only once the projections
  // are built.
  ASSERT_TRUE(app.BuildProjections());
  // The right and bottom edges are outside: in a 640 by 480 view the last valid pixel is (639,
  // 479). An outside or undefined pixel leaves the view as it was.
  for (const FPoint& outside : {FPoint(640, 480), FPoint(640, 0), FPoint(0, 480), FPoint(-1, 5), FPoint()}) {
    view.PlacePointAtPixel(target, outside);
    ExpectPoint(view.GetOrigin(), origin.GetX(), origin.GetY());
  }
  view.PlacePointAtPixel(FGridPoint(), FPoint(100, 200));
  ExpectPoint(view.GetOrigin(), origin.GetX(), origin.GetY());
  for (const FPoint& pixel : {FPoint(100, 200), FPoint(639, 479), FPoint(0, 0)}) {
    view.PlacePointAtPixel(target, pixel);
    ExpectNear(view.PixelToGrid(pixel), target, 16);
  }
}

TEST_F(TransformTest, ScrollsBySixthsOfTheViewsHeight) {
  ROroTransform view(kHome, kWindow, &chart);
  const FGridPoint start = view.GetGridRect().GetCentre();
  // 480 pixels at 32 m are 15360 m, so one scroll moves the view by 2560 m.
  const double sixth = 480 * 32 / 6.0;
  struct Step {
    DWORD sides;
    double north;
  };
  double north = 0;
  // Value 2 scrolls north and 8 south, while 1 and 4 leave the centre in place. Comparing with the
  // running total shows that rounding does not build up over the steps.
  for (const Step& s : {Step{2, sixth}, Step{2, sixth}, Step{8, -sixth}, Step{1, 0}, Step{4, 0}}) {
    view.Scroll(s.sides);
    north += s.north;
    ExpectNear(view.GetGridRect().GetCentre(), start.Plus(FDecPoint(0, north)), 16);
  }
}

TEST_F(TransformTest, CoversOnlyWithTheSameOriginScaleAndNoFewerPixels) {
  const ROroTransform large(FGridRect(FGridPoint(0, 1000), FGridPoint(1000, 0)), FScale(10.0), -1);
  const ROroTransform small(FGridRect(FGridPoint(0, 1000), FGridPoint(500, 500)), FScale(10.0), -1);
  EXPECT_TRUE(large.Covers(large));
  EXPECT_TRUE(large.Covers(small));
  EXPECT_FALSE(small.Covers(large));
  ROroTransform finer(large);
  // The smallest possible change of scale, 1/32 m per pixel, already rules out covering in both
  // directions.
  finer.SetScale(10 + 1.0 / 32);
  EXPECT_FALSE(finer.Covers(large));
  EXPECT_FALSE(large.Covers(finer));
  ROroTransform moved(large);
  // One pixel of shift is enough as well: 10 m at 10 m per pixel.
  moved.SetOrigin(FGridPoint(10, 1000));
  EXPECT_FALSE(moved.Covers(large));
}

TEST_F(TransformTest, SetResetsTheViewBeforeCopying) {
  ROroTransform view(kHome, kWindow, &chart);
  const FGridPoint origin = view.GetOrigin();
  // Because Set resets the view before copying, passing the view itself must be caught first, or
  // it would copy its own cleared values.
  view.Set(&view);
  ExpectPoint(view.GetOrigin(), origin.GetX(), origin.GetY());
  view.Set(nullptr);
  ExpectPoint(view.GetOrigin(), 0, 0);
  EXPECT_EQ(view.GetChart(), nullptr);
  EXPECT_EQ(view.GetYSign(), -1);
  EXPECT_EQ(view.GetMetresPerPixelY(), 0);
  // A null source clears the rest, but the pixel rectangle survives.
  EXPECT_EQ(view.GetPixelRect(), kWindow);
}

TEST_F(TransformTest, DumpsTwoTraceLines) {
  ROroTransform view = SmallView();
  // The text comes back unchanged, and the two log lines are a side effect.
  EXPECT_EQ(view.AddDetail("x"), "x");
  std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 8), "mapxfm: ");
  EXPECT_EQ(lines.back(), "        [2.00000000] [-1] <(800.000000 400.000000 0) (960.000000 280.000000 0)>");

  ROroTransform charted(kHome, kWindow, &chart);
  charted.SetScale(2048);
  charted.AddDetail("a much longer label");
  lines = LogLines();
  // The second line is indented by the label's length, 19 here, but by no less than the 8
  // characters of \"mapxfm: \", as the short label above shows.
  const std::string expected = std::string(19, ' ') + "[2048.00000000] 1.56 [-1] <(";
  EXPECT_EQ(lines.back().substr(0, expected.size()), expected);
}

}  // namespace

TEST_F(TransformTest, AMapTransformIsDescribedWithItsChartsName) {
  // The default 32 m a pixel (1024/32) about (1600, 1600): 100 pixels either way reach 1600 m.
  const ROroTransform view(FGridPoint(1600, 1600), FRect(0, 0, 100, 100), &chart);
  // The position printed is the top left corner: the view spans 3200 m, so it begins 1600 m west
  // and north of the centre, at (0, 3200).
  EXPECT_EQ(StrDescribeMapTransform(&view, chart.GetFirstZoomScales()),
            "<'Test' (E:0.00 N:3200.00) [32 1024 32.00000000] [2] (0,0 - 100,100)>");
}
