/*
 * Checks how a view turns grid points, segments, circles and whole shapes into pixels. A view
 * converts in several forms, from doubles, from whole metres and through a fast form, and the
 * tests pin down where these agree and where rounding or the y sign parts them. Later tests build
 * on the single-point results: clipping and the shape makers must give what converting point by
 * point gives. The fixture supplies the chart, the application and SmallView, a view of 80 by 60
 * pixels at 2 m per pixel whose top left corner is (800, 400).
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "charts/transform_test_chart.h"
#include "geo/dec_polyline.h"
#include "geo/grid_polyline.h"
#include "geo/grid_test_shapes.h"
#include "graphics/plus_polyline.h"
#include "graphics/shape.h"
#include "graphics/transform_shapes.h"
#include "platform/testing/modal_script.h"

namespace {

// Short for a coordinate that could not be converted. The tests use it per axis, since one axis
// can fail while the other stays valid.
constexpr LONG U = kUndefinedCoordinate;

// A POINT selects the overloads for whole metres, while an FGridPoint selects those for doubles.
POINT Ints(LONG x, LONG y) { return POINT{x, y}; }

TEST_F(TransformTest, ConvertsBetweenGridAndPixelsOnASmallView) {
  const ROroTransform view = SmallView();
  EXPECT_EQ(view.GetPixelRect(), FRect(0, 0, 80, 60));
  ExpectPoint(view.PixelToGrid(FPoint(0, 0)), 800, 400);
  ExpectPoint(view.PixelToGrid(FPoint(80, 60)), 960, 280);
  ExpectPoint(view.GetGridRect().GetFirst(), 800, 400);
  ExpectPoint(view.GetGridRect().GetSecond(), 960, 280);
  struct Case {
    FGridPoint grid;
    FPoint pixel;
    // The fast form drops the fractions of a metre before scaling, so it can differ by a pixel.
    // Halves differ too: at y 401 the offset is -0.5 pixel, which becomes 0 in the double form and
    // -1 in the fast one.
    FPoint fast;
  };
  for (const Case& c : {Case{FGridPoint(801, 400), FPoint(1, 0), FPoint(1, 0)},
                        Case{FGridPoint(800.9, 400), FPoint(0, 0), FPoint(0, 0)},
                        // Truncated to (801, 399): half a pixel each way rounds up.
                        Case{FGridPoint(801.9, 399.9), FPoint(1, 0), FPoint(1, 1)},
                        Case{FGridPoint(798.9, 401), FPoint(-1, 0), FPoint(-1, -1)},
                        // Just under half a pixel west; -0.5 pixel rounds away from zero.
                        Case{FGridPoint(799.1, 400), FPoint(0, 0), FPoint(-1, 0)},
                        Case{FGridPoint(1e300, 400), FPoint(U, 0), FPoint(U, 0)},
                        Case{FGridPoint(), FPoint(), FPoint()}}) {
    EXPECT_EQ(view.GridToPixel(c.grid), c.pixel) << c.grid.Format();
    EXPECT_EQ(view.GridToPixelFast(&c.grid), c.fast) << c.grid.Format();
  }
  // A null pointer is accepted and gives the undefined point.
  EXPECT_EQ(view.GridToPixelFast(nullptr), FPoint());
  const POINT whole = Ints(803, 397);
  EXPECT_EQ(view.GridToPixel(&whole), FPoint(2, 2));  // 1.5 rounds away from zero
  EXPECT_EQ(view.IntGridToPixel(&whole), FPoint(2, 2));
  EXPECT_EQ(view.GridToPixel(static_cast<const POINT*>(nullptr)), FPoint());
}

// With y sign 1, pixel 10 lies at 400 + 20 = 420 m north. The two forms for doubles turn that back
// into -10; only the whole-metre form returns 10, so the forms can't be swapped on such a view.
TEST_F(TransformTest, OnlyTheIntegerFormAppliesAnUpwardYSign) {
  const ROroTransform view = SmallView(1);
  const FGridPoint north = view.PixelToGrid(FPoint(0, 10));
  ExpectPoint(north, 800, 420);
  EXPECT_EQ(view.GridToPixel(north), FPoint(0, -10));
  EXPECT_EQ(view.GridToPixelFast(&north), FPoint(0, -10));
  const POINT whole = Ints(800, 420);
  EXPECT_EQ(view.GridToPixel(&whole), FPoint(0, 10));
}

TEST_F(TransformTest, FarValuesBecomeUndefinedAndNeverWrap) {
  const ROroTransform view = SmallView();
  // One undefined pixel coordinate is enough to make the whole grid point undefined.
  EXPECT_TRUE(view.PixelToGrid(FPoint(POINT{U, 5})).IsUndefined());
  EXPECT_TRUE(view.PixelToGrid(FPoint(POINT{5, U})).IsUndefined());
  // The axes fail separately: x is too far away, but y is still converted to 0.
  const FGridPoint far(800 + 1e12, 400);
  EXPECT_EQ(view.GridToPixel(far), FPoint(POINT{U, 0}));
  EXPECT_EQ(view.GridToPixelFast(&far), FPoint(POINT{U, 0}));
  const FGridPoint huge(1e300, -1e300);
  EXPECT_EQ(view.GridToPixelFast(&huge), FPoint());
  // Beyond 67108863 m the 32-bit product would overflow; 64 bits give the true pixel.
  struct Case {
    POINT grid;
    FPoint pixel;
  };
  // The second and third cases sit on either side of the limit: 294967294 / 2 = 147483647 is still
  // a pixel, while 294967296 / 2 = 147483648 is undefined. In the last two even the offset from
  // the origin, such as INT_MIN - 800, does not fit in 32 bits.
  for (const Case& c : {Case{Ints(800 + 100000000, 400 - 200000000), FPoint(50000000, 100000000)},
                        Case{Ints(800 + 294967294, 400), FPoint(147483647, 0)},
                        Case{Ints(800 + 294967296, 400), FPoint(POINT{U, 0})},
                        Case{Ints(INT_MAX, INT_MIN), FPoint()}, Case{Ints(INT_MIN, INT_MAX), FPoint()}}) {
    EXPECT_EQ(view.GridToPixel(&c.grid), c.pixel) << c.grid.x << "," << c.grid.y;
    // Doubles hold these integers exactly, so the fast form must reach the same pixels as the
    // integer one.
    const FGridPoint asDoubles(c.grid.x, c.grid.y);
    EXPECT_EQ(view.GridToPixelFast(&asDoubles), c.pixel) << c.grid.x << "," << c.grid.y;
  }
}

// The result's first corner is where the segment enters and its second where it leaves, so the
// rectangle must not be normalised: the first two cases are one line in both directions.
TEST_F(TransformTest, ClipsSegmentsToTheViewInTheirOwnDirection) {
  const ROroTransform view = SmallView();
  struct Case {
    FGridPoint p1, p2;
    FRect pixels;
  };
  // For the diagonal from (700, 500) to (1000, 200), the view is entered at its corner (800, 400),
  // pixel (0, 0), and left at (920, 280), pixel (60, 60). Segments that miss the view, or have an
  // undefined end, give an undefined rectangle.
  for (const Case& c : {Case{FGridPoint(700, 350), FGridPoint(1000, 350), FRect(0, 25, 80, 25)},
                        Case{FGridPoint(1000, 350), FGridPoint(700, 350), FRect(80, 25, 0, 25)},
                        Case{FGridPoint(880, 500), FGridPoint(880, 100), FRect(40, 0, 40, 60)},
                        Case{FGridPoint(700, 500), FGridPoint(1000, 200), FRect(0, 0, 60, 60)},
                        Case{FGridPoint(810, 390), FGridPoint(820, 380), FRect(5, 5, 10, 10)},
                        Case{FGridPoint(960, 280), FGridPoint(800, 400), FRect(80, 60, 0, 0)},
                        Case{FGridPoint(800, 280), FGridPoint(960.5, 400), FRect(0, 60, 80, 0)},
                        Case{FGridPoint(700, 500), FGridPoint(790, 500), FRect()},
                        Case{FGridPoint(1000, 500), FGridPoint(1100, 100), FRect()},
                        Case{FGridPoint(), FGridPoint(820, 380), FRect()}}) {
    EXPECT_EQ(view.ClipSegmentToPixels(c.p1, c.p2), c.pixels) << c.p1.Format() << " " << c.p2.Format();
  }
}

TEST_F(TransformTest, ClipsAsTheViewsGridRectangleDoesOnEitherYSign) {
  // Inside, on the edges and corners, wholly to each side, beside the view but across its x
  // range, across a corner, vertical and horizontal, in both directions.
  const std::vector<std::pair<FGridPoint, FGridPoint>> segments = {
      {FGridPoint(810, 390), FGridPoint(950, 290)}, {FGridPoint(800, 400), FGridPoint(960, 280)},
      {FGridPoint(800, 280), FGridPoint(800, 400)}, {FGridPoint(700, 300), FGridPoint(799.9, 350)},
      {FGridPoint(961, 300), FGridPoint(1200, 390)}, {FGridPoint(850, 401), FGridPoint(900, 450)},
      {FGridPoint(850, 279), FGridPoint(900, 100)},  {FGridPoint(700, 450), FGridPoint(1000, 410)},
      {FGridPoint(700, 250), FGridPoint(1000, 270)}, {FGridPoint(780, 300), FGridPoint(820, 420)},
      {FGridPoint(900, 500), FGridPoint(900, 100)},  {FGridPoint(700, 333), FGridPoint(1000, 333)},
      {FGridPoint(850, 350), FGridPoint(850, 350)}};
  // The expected values are computed the long way, by clipping in the grid and then converting
  // both ends, so ClipSegmentToPixels may not differ from that by even one pixel of rounding.
  for (LONG ySign : {-1, 1}) {
    const ROroTransform view = SmallView(ySign);
    for (const auto& [a, b] : segments) {
      // Both directions are tried because the ends must come out in the segment's own order.
      for (const FGridLine& line : {FGridLine(a, b), FGridLine(b, a)}) {
        const FGridLine clipped = view.GetGridRect().ClipLineUnlimitedSlope(line);
        const FRect expected = clipped.GetStart().IsUndefined()
                                   ? FRect()
                                   : FRect(view.GridToPixel(clipped.GetStart()), view.GridToPixel(clipped.GetEnd()));
        EXPECT_EQ(view.ClipSegmentToPixels(line.GetStart(), line.GetEnd()), expected)
            << ySign << " " << line.GetStartPoint().Format() << " " << line.GetEndPoint().Format();
      }
    }
  }
}

// Guards any conversion a view may keep between calls: whatever alters the origin, scale, pixels
// or y sign must also discard it.
TEST_F(TransformTest, ClippingAfterTheViewChangesNeverReusesAStaleConversion) {
  // Each segment clipped after the change must come out as the changed view's grid rectangle
  // and GridToPixel make it, though the first starts where the clip before the change ended.
  ASSERT_TRUE(app.BuildProjections());  // for placing a point at a pixel
  const FGridPoint centre(500000, 500000);
  const FRect pixels(0, 0, 80, 60);  // 2560 m by 1920 m at the default 32 m per pixel
  // p and q both lie inside the starting view, which reaches 1280 m east and west and 960 m north
  // and south of the centre.
  const FGridPoint p = centre + FDecPoint(-300, 200);
  const FGridPoint q = p + FDecPoint(50, -30);
  // The second segment crosses the starting view's lower edge at -960 m. The third lies within it,
  // but a view zoomed in cuts it short.
  const std::vector<std::pair<FGridPoint, FGridPoint>> after = {
      {p, q}, {centre + FDecPoint(0, -900), centre + FDecPoint(0, -1000)}, {centre, centre + FDecPoint(1200, 0)}};
  // This view has the same 80 by 60 pixels and scale but y sign 1, so assigning it must carry over
  // the sign as well.
  const ROroTransform upward(FGridRect(centre, centre + FDecPoint(2560, -1920)), FScale(32.0), 1);
  const ROroTransform beside(centre + FDecPoint(96, 64), pixels, &chart);
  struct Change {
    const char* name;
    std::function<void(ROroTransform&)> apply;
  };
  // Each change starts from a fresh view. The \"pixels\" case keeps the size and shifts the pixel
  // rectangle by (10, 20), so the pixel offset matters as well as the origin.
  for (const Change& change : std::vector<Change>{
           {"scroll north", [](ROroTransform& v) { v.Scroll(2); }},
           {"zoom in", [](ROroTransform& v) { v.ZoomIn(2); }},
           {"zoom out", [](ROroTransform& v) { v.ZoomOut(2); }},
           {"scale", [](ROroTransform& v) { v.SetScale(16); }},
           {"origin", [](ROroTransform& v) { v.SetOrigin(v.GetOrigin() + FDecPoint(64, -64)); }},
           {"centre", [&](ROroTransform& v) { v.CentreOn(centre + FDecPoint(64, 0)); }},
           {"point at pixel", [&](ROroTransform& v) { v.PlacePointAtPixel(p, FPoint(10, 10)); }},
           {"pixels", [&](ROroTransform& v) { v.ZoomDefine(centre, FRect(10, 20, 90, 80), &chart); }},
           {"assigned", [&](ROroTransform& v) { v = beside; }},
           {"assigned upward", [&](ROroTransform& v) { v = upward; }},
           {"set", [&](ROroTransform& v) { v.Set(&beside); }}}) {
    ROroTransform view(centre, pixels, &chart);
    // Clipping from q to p leaves p as the last point converted, and p is where the first segment
    // after the change begins.
    const FRect before = view.ClipSegmentToPixels(q, p);
    ASSERT_EQ(before.BottomRight(), view.GridToPixel(p)) << change.name;
    change.apply(view);
    // The change has to move p's pixel; otherwise a stale value would equal the right one and the
    // test would prove nothing.
    EXPECT_NE(view.GridToPixel(p), before.BottomRight()) << change.name;
    for (const auto& [a, b] : after) {
      const FGridLine clipped = view.GetGridRect().ClipLineUnlimitedSlope(FGridLine(a, b));
      const FRect expected = clipped.GetStart().IsUndefined()
                                 ? FRect()
                                 : FRect(view.GridToPixel(clipped.GetStart()), view.GridToPixel(clipped.GetEnd()));
      EXPECT_EQ(view.ClipSegmentToPixels(a, b), expected) << change.name << " " << a.Format() << " " << b.Format();
    }
  }
}

TEST_F(TransformTest, CirclesAndArcsTakeTheWholeCircleWidenedByAPixel) {
  const ROroTransform view(FGridRect(FGridPoint(0, 1000), FGridPoint(1000, 0)), FScale(10.0), -1);
  const FGridCircle circle(FGridPoint(500, 500), 100);
  // The centre falls on pixel (50, 50) and the radius is 10 pixels, which gives 40 to 60; the
  // right and bottom edges then take one pixel more.
  EXPECT_EQ(GridCircleToPixel(view, circle).GetRect(), FRect(40, 40, 61, 61));  // 210 m each way
  EXPECT_TRUE(GridCircleToPixel(view, FGridCircle()).IsUndefined());

  const FGridLine chord(FGridPoint(600, 500), FGridPoint(500, 600));
  // The direction leaves the rectangle alone and decides the order of the chord's ends: 0 keeps
  // (60, 50) to (50, 40), and 1 swaps them.
  for (LONG direction : {0, 1}) {
    const FArc arc = GridArcToPixel(view, FGridArc(chord, circle, direction));
    EXPECT_EQ(arc.GetRect(), FRect(40, 40, 61, 61));
    const FRect pixels(view.GridToPixel(chord.GetStart()), view.GridToPixel(chord.GetEnd()));
    EXPECT_EQ(arc.GetChord(), direction ? pixels.Reversed() : pixels) << direction;
  }
}

TEST_F(TransformTest, ShapesTakeEachPointInTurn) {
  const ROroTransform view = SmallView();
  FGridPolygon ring;
  // The first point has fractions that the two forms round differently; without it, a shape maker
  // using the wrong form could pass.
  for (const FGridPoint& p : {FGridPoint(801.9, 399.9), FGridPoint(900, 300), FGridPoint(850.5, 280.2)})
    ring.AddPoint(p, FALSE);
  const FPolygon pixels = MakePixelPolygon(view, ring);
  ASSERT_EQ(pixels.GetCount(), 3);
  // MakePixelPolygon uses the double form, while MakePolyline and MakePolygon below use the fast
  // one.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pixels.GetPoint(i), view.GridToPixel(ring.GetAtWrapped(i))) << i;

  const std::unique_ptr<GPolyline> line = MakePolyline(view, ring);
  const std::unique_ptr<GPolygon> area = MakePolygon(view, ring);
  ASSERT_TRUE(line && area);
  ASSERT_EQ(line->GetCount(), 3);
  ASSERT_EQ(area->GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const FDecPoint point = ring.GetAt(i);
    EXPECT_EQ(line->GetPoint(i), view.GridToPixelFast(&point)) << i;
    // These shapes give their points in two ways, and both must hold the same pixel.
    EXPECT_EQ(line->GetPlusPoint(i), line->GetPoint(i)) << i;
    EXPECT_EQ(area->GetPoint(i), line->GetPoint(i)) << i;
    EXPECT_EQ(area->GetPlusPoint(i), line->GetPoint(i)) << i;
  }
  // The first point is where the two forms part.
  EXPECT_EQ(pixels.GetPoint(0), FPoint(1, 0));
  EXPECT_EQ(line->GetPoint(0), FPoint(1, 1));
}

TEST_F(TransformTest, ACopyConvertsAsTheOriginalOnAnotherThread) {
  ROroTransform original(FGridPoint(500123, 400456), FRect(0, 0, 640, 480), &chart);
  original.SetId(9);
  original.ZoomIn(17);
  ROroTransform drawing;
  drawing.SetId(4);
  drawing = original;
  // Assignment copies the view but not the id, and a copy-constructed view starts with id 0, so
  // two transforms don't end up sharing an identity.
  EXPECT_EQ(drawing.GetId(), 4);  // the item part stays
  const ROroTransform copied(original);
  EXPECT_EQ(copied.GetId(), 0);
  // Covers in both directions means equal origin and scale, with neither having fewer pixels.
  EXPECT_TRUE(copied.Covers(original) && original.Covers(copied));

  FGridPolyline track;
  for (int i = 0; i < 500; ++i) track.AddPoint(FGridPoint(480000 + 97.3 * i, 390000 + 41.9 * i), FALSE);
  std::vector<FPoint> there;
  // The worker reads its own copy and fills a vector that this thread touches only after join, so
  // no lock is needed.
  std::thread worker([&] {
    for (int i = 0; i < track.GetCount(); ++i) there.push_back(drawing.GridToPixel(track.GetAt(i)));
  });
  worker.join();
  // The size is asserted first, because the loop below indexes the vector without a check.
  ASSERT_EQ(there.size(), 500u);
  for (int i = 0; i < track.GetCount(); ++i) ASSERT_EQ(there[i], original.GridToPixel(track.GetAt(i))) << i;
}

}  // namespace

TEST_F(TransformTest, ShapesTakeTheBoundsOfTheirConvertedPoints) {
  // As point-by-point SetPoint would grow them: a point too far to convert counts for nothing.
  const ROroTransform view = SmallView();
  FGridPolygon ring;
  for (const FGridPoint& p :
       {FGridPoint(900, 300), FGridPoint(1e12, 350), FGridPoint(700.2, 500), FGridPoint(850.5, 280.2)})
    ring.AddPoint(p, FALSE);
  FPolygon pixels(ring.GetCount());
  FPolyline fast(ring.GetCount());
  for (int i = 0; i < ring.GetCount(); ++i) {
    pixels.SetPoint(i, view.GridToPixel(ring.GetAt(i)));
    fast.SetPoint(i, view.GridToPixelFast(ring.GetPointerAt(i)));
  }
  // Only x is out of range here, but that makes the whole point undefined, so its y of 25 must not
  // count either.
  ASSERT_TRUE(pixels.GetPoint(1).IsUndefined());
  EXPECT_EQ(MakePixelPolygon(view, ring).GetBounds(), pixels.GetBounds());
  EXPECT_EQ(MakePolyline(view, ring)->GetBounds(), fast.GetBounds());
  EXPECT_EQ(MakePolygon(view, ring)->GetBounds(), fast.GetBounds());
  // The other three points become (50, 50), (-50, -50) and (25, 60), whose bounds are -50 to 50
  // across and -50 to 60 down.
  EXPECT_EQ(fast.GetBounds(), FRect(-50, -50, 50, 60));

  FGridPolygon far;
  far.AddPoint(FGridPoint(1e12, 1e12), FALSE);
  // Without a single usable point the bounds are undefined, not an empty rectangle at (0, 0); a
  // shape with no points behaves the same.
  EXPECT_TRUE(MakePixelPolygon(view, far).GetBounds().IsUndefined());
  EXPECT_TRUE(MakePolyline(view, far)->GetBounds().IsUndefined());
  EXPECT_TRUE(MakePixelPolygon(view, FGridPolygon()).GetBounds().IsUndefined());
}
