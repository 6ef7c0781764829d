// The flight track: clipping the fixes to the drawn area, and its outer and inner lines.
#include "graphics/track_polyline.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "foundation/test_lists.h"
#include "geo/grid_rect.h"
#include "geo/scale.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "platform/gdi/cdc.h"
#include "platform/testing/modal_script.h"

using foundation_testing::LastBoxText;
using foundation_testing::LogicBox;
using graphics_testing::ColourDC;
using namespace graphics_testing::ink;

namespace {


// 1000 m square at 10 m a pixel: grid (x, y) is pixel (x / 10, (1000 - y) / 10).
const FGridRect kArea(FGridPoint(0, 1000), FGridPoint(1000, 0));
ROroTransform View() { return ROroTransform(kArea, FScale(10.0), -1); }

// Feeds the fixes in order through the pointer overload and collects one result code for each, so
// a test can compare a whole run at once.
std::vector<int> Feed(FTrackPolyline& track, const ROroTransform& view, const std::vector<POINT>& fixes) {
  std::vector<int> results;
  for (const POINT& fix : fixes) results.push_back(track.AddClipped(&view, kArea, &fix));
  return results;
}

// Fixture for the drawing tests: points are given as pixels and go through the real clipping
// before they are stroked.
class TrackDrawing : public ::testing::Test {
 protected:

  // A track of the pixel points, drawn through a context on the canvas.
  std::unique_ptr<FTrackPolyline> Track(const std::vector<FPoint>& pixels) {
    // Room for ten points; a longer list would run into the full-track report.
    auto track = std::make_unique<FTrackPolyline>(10, 0);
    for (const FPoint& p : pixels) {
      // The inverse of the view's mapping: pixel (20, 50) becomes the fix (200, 500), which
      // converts back to (20, 50).
      const POINT fix{p.x * 10, 1000 - p.y * 10};
      track->AddClipped(&transform_, kArea, &fix);
    }
    return track;
  }

  // Declared first, so it is constructed before the canvas and destroyed after it.
  graphics_testing::GdiPlusApplication started_;
  ROroTransform transform_ = View();
  ColourDC canvas_{100, 100};
};

}  // namespace

TEST(TrackClipping, KeepsTheRunInsideWithOneFixOnEitherSide) {
  FApplication app;
  platform::testing::ResetModalScript();
  const ROroTransform view = View();
  FTrackPolyline entering(10, 0);
  EXPECT_EQ(entering.GetLastGridPoint().IsDefined(), FALSE);
  // The first fix is outside with nothing used, so it is only remembered. The second enters: it
  // writes the remembered fix at index 0 and itself at index 1. The last two both give 3 and both
  // add a point, since used_ is still above 0 after the run has left the area.
  EXPECT_EQ(Feed(entering, view, {{-500, 500}, {100, 500}, {200, 500}, {1500, 500}, {2000, 500}}),
            (std::vector<int>{0, 2, 1, 3, 3}));
  EXPECT_EQ(entering.GetUsed(), 5);
  EXPECT_EQ(entering.GetPlusPoint(0), FPoint(-50, 50)) << "the fix before the area";
  EXPECT_EQ(entering.GetPlusPoint(1), FPoint(10, 50));
  EXPECT_EQ(entering.GetPlusPoint(3), FPoint(150, 50));
  EXPECT_EQ(entering.GetLastGridPoint(), FGridPoint(2000, 500));

  FTrackPolyline inside(10, 0);
  // With no fix before it, the first one inside gives 1 rather than 2, and no leading point is
  // written. The corner (1000, 0) still counts as inside; one metre further right is outside and
  // closes the run.
  EXPECT_EQ(Feed(inside, view, {{100, 500}, {1000, 0}, {1001, 0}}), (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(inside.GetPlusPoint(0), FPoint(10, 50));
  EXPECT_EQ(inside.GetPlusPoint(1), FPoint(100, 100)) << "edges are inside";

  FTrackPolyline noTransform(10, 0);
  const POINT fix{100, 500};
  // A null transform or point returns before any area is built and without a report, hence the
  // empty box text below.
  EXPECT_EQ(noTransform.AddClipped(nullptr, kArea, &fix), 0);
  EXPECT_EQ(noTransform.AddClipped(&view, kArea, nullptr), 0);
  EXPECT_TRUE(LastBoxText().empty());
}

TEST(TrackClipping, AFullTrackRefusesTheFixAndKeepsItsLastPoint) {
  FApplication app;
  platform::testing::ResetModalScript();
  const ROroTransform view = View();
  FTrackPolyline two(2, 0);
  // The third fix finds used_ equal to the count. It is refused before the last fix is updated, so
  // the last grid point stays at (200, 500).
  EXPECT_EQ(Feed(two, view, {{100, 500}, {200, 500}, {300, 500}}), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(LastBoxText(), LogicBox("GPlyln:AddClip1:E001"));
  EXPECT_EQ(two.GetUsed(), 2);
  EXPECT_EQ(two.GetLastGridPoint(), FGridPoint(200, 500));

  // Entering needs two points: a track of one never holds more than one.
  app.ClearLastErrorSite();
  // Forget the first report, so that the check below can only be met by a new one.
  platform::testing::ResetModalScript();
  FTrackPolyline one(1, 0);
  // The outside fix is remembered without needing room. The next would enter and needs 0 + 2
  // points against a count of 1, so it is reported and not even the leading point is written.
  EXPECT_EQ(Feed(one, view, {{-500, 500}, {100, 500}}), (std::vector<int>{0, 0}));
  EXPECT_EQ(LastBoxText(), LogicBox("GPlyln:AddClip1:E001"));
  EXPECT_EQ(one.GetUsed(), 0);
}

TEST_F(TrackDrawing, DrawsTheUsedPointsInTheRange) {
  const auto owned = Track({{10, 10}, {90, 10}, {90, 90}, {10, 90}});
  FTrackPolyline& track = *owned;
  ASSERT_EQ(track.GetUsed(), 4);
  ROroContext context(canvas_.dc, &transform_);
  context.GetPlusContext().PushPenColour(kRed);
  // First 5 and last 2 give a count of 2 - 5 + 1 = -2, so nothing is stroked.
  track.DrawLines(&context, nullptr, 5, 2);
  EXPECT_EQ(canvas_.image.Count(kWhite), 100 * 100);
  // A first of -3 becomes 0 and a last of -1 means the last used point: four points, three
  // segments.
  track.DrawLines(&context, nullptr, -3, -1);
  for (const FPoint& p : {FPoint(50, 10), FPoint(90, 50), FPoint(50, 90)}) EXPECT_EQ(canvas_.image.At(p.x, p.y), kRed);
  EXPECT_EQ(canvas_.image.At(10, 50), kWhite) << "not closed";
}

TEST_F(TrackDrawing, TheDoubledOuterLineMovesByTheOffsetAndTheOriginComesBack) {
  const auto owned = Track({{20, 50}, {60, 50}});
  FTrackPolyline& track = *owned;
  ROroContext context(canvas_.dc, &transform_);
  FPlusContext& plus = context.GetPlusContext();
  plus.PushPenColour(kRed);
  plus.PushFourthColour(kBlue);
  plus.PushStyle(1, 1);
  plus.PushFlags(kTrackDoubledOuter | kPlusAntiAlias);
  // The two window origin shifts add up: the first outer copy lies 3 to the right, the second 3
  // right and 4 down. The inner line is stroked before the origin is restored, so it lands on the
  // second copy in row 54. Both copies start at x = 23, which leaves (21, 50) white.
  context.PushOffset(FPoint(3, 4));
  const POINT before = canvas_.dc->GetWindowOrg();
  track.DrawLines(&context, nullptr, -1, -1);
  const POINT after = canvas_.dc->GetWindowOrg();
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(canvas_.image.At(40, 50), kBlue) << "outer, moved right";
  EXPECT_EQ(canvas_.image.At(62, 50), kBlue);
  EXPECT_EQ(canvas_.image.At(40, 54), kRed) << "inner over the second outer stroke";
  EXPECT_EQ(canvas_.image.At(40, 52), kWhite);
  EXPECT_EQ(canvas_.image.At(21, 50), kWhite);

  // Without the flag the outer line is stroked once, where the points are.
  ColourDC plain(100, 100);
  context.SetDC(plain.dc);
  plus.PushFlags(kPlusAntiAlias);
  track.DrawLines(&context, nullptr, -1, -1);
  // The offset is still pushed but has no effect without the flag. The inner line covers the
  // single outer stroke, so row 50 is red and row 54 stays empty.
  EXPECT_EQ(plain.image.At(40, 50), kRed);
  EXPECT_EQ(plain.image.At(40, 54), kWhite);
}

TEST_F(TrackDrawing, ACurveOfNoTensionIsTheStraightLines) {
  const auto owned = Track({{10, 10}, {50, 50}, {90, 10}});
  FTrackPolyline& track = *owned;
  ROroContext context(canvas_.dc, &transform_);
  context.GetPlusContext().PushPenColour(kRed);
  // Three points from index 0 give 3 - 0 - 1 = 2 segments.
  track.DrawCurve(&context, nullptr, -1, -1);
  for (const FPoint& p : {FPoint(30, 30), FPoint(70, 30), FPoint(50, 50)}) EXPECT_NE(canvas_.image.At(p.x, p.y), kWhite);
  EXPECT_EQ(canvas_.image.At(50, 10), kWhite);
  EXPECT_EQ(canvas_.image.At(50, 48), kWhite) << "no rounding at the turn";
  ColourDC none(100, 100);
  context.SetDC(none.dc);
  track.DrawCurve(&context, nullptr, 2, -1);  // no segment after the last point
  EXPECT_EQ(none.image.Count(kWhite), 100 * 100);
}

TEST_F(TrackDrawing, AStrokedCopyDrawsTheRunAsTheRunDoes) {
  const auto owned = Track({{10, 10}, {50, 80}, {90, 20}, {30, 40}});
  FTrackPolyline& run = *owned;
  // The copy holds only GDI+ points, so it matches the run only if stroking reads its points and
  // their number from there and from used_, not from the pixel points or the count, which is 1.
  const auto copy = FTrackPolyline::StrokedCopy(run);
  EXPECT_EQ(copy->GetUsed(), 4);
  EXPECT_EQ(copy->GetLastGridPoint(), run.GetLastGridPoint());
  for (const bool curve : {false, true}) {
    // The whole run, then a part of it. For 1 to 2, DrawLines counts two points and DrawCurve one
    // segment, both from (50, 80) to (90, 20).
    for (const auto& [first, last] : {std::pair{-1, -1}, std::pair{1, 2}}) {
      ColourDC fromRun(100, 100), fromCopy(100, 100);
      for (auto [track, canvas] : {std::pair{&run, &fromRun}, std::pair{copy.get(), &fromCopy}}) {
        ROroContext context(canvas->dc, &transform_);
        context.GetPlusContext().PushPenColour(kRed);
        curve ? track->DrawCurve(&context, nullptr, first, last) : track->DrawLines(&context, nullptr, first, last);
      }
      int differing = 0;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) differing += fromRun.image.At(x, y) != fromCopy.image.At(x, y);
      // Two blank canvases would also be equal, so the run must have drawn something.
      EXPECT_LT(fromRun.image.Count(kWhite), 100 * 100) << curve << " " << first;
      EXPECT_EQ(differing, 0) << curve << " " << first;
    }
  }
  // A run with no points must still be copyable, giving a copy with none used.
  FTrackPolyline empty(10, 0);
  EXPECT_EQ(FTrackPolyline::StrokedCopy(empty)->GetUsed(), 0);
  EXPECT_TRUE(LastBoxText().empty());
}

TEST(TrackArea, HoldsAWholeMetrePointExactlyWhenTheGridRectangleDoes) {
  // Sides on whole metres, between them, just off them, and far beyond any 32-bit coordinate;
  // points on, beside and across each side.
  const double far = 1e15;
  // In the second rectangle the sides -10.5 and 30.75 become -10 and 30. The third has a least x
  // of 1 and a greatest of 0, so it holds no whole point. The sixth holds just one, (-2147483648,
  // 2147483647), at the very ends of the LONG range.
  const std::vector<FGridRect> rects = {
      kArea,
      FGridRect(FGridPoint(-10.5, 20.25), FGridPoint(30.75, -40.5)),
      FGridRect(FGridPoint(0.0000001, 0.9999999), FGridPoint(0.9999999, -0.9999999)),
      FGridRect(FGridPoint(-far, far), FGridPoint(far, -far)),
      FGridRect(FGridPoint(far, 2 * far), FGridPoint(2 * far, far)),
      FGridRect(FGridPoint(-2147483648.5, 2147483647.5), FGridPoint(-2147483647.5, 2147483646.5)),
      FGridRect(),
  };
  const ROroTransform view = View();
  for (const FGridRect& rect : rects) {
    const FTrackArea area(view, rect);
    // Values tried against every rectangle. The least LONG is written as a difference because
    // 2147483648 does not fit a LONG.
    std::vector<LONG> values = {0, 1, -1, 2147483647, -2147483647 - 1, 2147483646, -2147483647};
    for (double side : {rect.Left(), rect.Right(), rect.Bottom(), rect.Top()})
      if (side > -3e9 && side < 3e9)
        for (LONGLONG d = -2; d <= 2; ++d) {
          // The cast cuts towards zero, so -10.5 gives -10 and the values tried are -12 to -8, on
          // both sides of the edge.
          const LONGLONG v = static_cast<LONGLONG>(side) + d;
          // Near the ends of the range a neighbour may not fit a LONG; narrowing it would test
          // some other point.
          if (v >= -2147483648LL && v <= 2147483647LL) values.push_back(static_cast<LONG>(v));
        }
    // Every value serves as x and as y, so corners and mixed cases are covered as well as single
    // sides.
    for (LONG x : values)
      for (LONG y : values) {
        const POINT point{x, y};
        EXPECT_EQ(area.Contains(point), static_cast<bool>(rect.ContainsPoint(&point)))
            << rect.Left() << " " << rect.Top() << " " << rect.Right() << " " << rect.Bottom() << " at " << x << ", " << y;
      }
  }
}
