// Clipping outlines to a rectangle: the quick answer for entities well inside, pieces closed
// along the rectangle's boundary, runs joined inside the outline, and circles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "shapes/draw_command_names.h"
#include "drawing/test_outlines.h"
#include "map/test_drawing_document.h"

namespace {

FGridRect ClipRect(double left, double top, double right, double bottom) {
  return FGridRect(FGridPoint(left, top), FGridPoint(right, bottom));
}

FDrawingEntity* PieceAt(const FEntityOblist& pieces, int index) {
  return FEntityList::EntityAt(pieces.GetAtOrNull(index));
}

TEST(AreaClipping, EntitiesWellInsideAreTakenWholeAndOthersClipped) {
  DrawingApplication started;
  const auto square = SquareOutline();
  FEntityOblist pieces;
  // Holds the square round the circle through the bounds' corners (half-side 707.1).
  EXPECT_TRUE(square->ClipToArea(pieces, ClipRect(-300, 1300, 1300, -300)));
  EXPECT_EQ(pieces.GetCount(), 0);
  // Holds the bounds only: the whole outline comes back as one inside piece.
  EXPECT_TRUE(square->ClipToArea(pieces, ClipRect(-100, 1100, 1100, -100)));
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_TRUE(PieceAt(pieces, 0)->IsClosed());
  EXPECT_EQ(Segments(*PieceAt(pieces, 0)), Segments(*square));

  FEntityOblist none;
  EXPECT_FALSE(square->ClipToArea(none, ClipRect(2000, 3000, 3000, 2000)));
  EXPECT_FALSE(square->ClipToArea(none, ClipRect(100, 900, 100, 100)));
  EXPECT_EQ(none.GetCount(), 0);
}

TEST(AreaClipping, AnAreaInsideTheOutlineIsItsOwnPiece) {
  DrawingApplication started;
  FEntityOblist pieces;
  EXPECT_TRUE(SquareOutline()->ClipToArea(pieces, ClipRect(200, 800, 800, 200)));
  ASSERT_EQ(pieces.GetCount(), 1);
  const FDrawingEntity* piece = PieceAt(pieces, 0);
  EXPECT_EQ(piece->GetFlags(), 0u);
  EXPECT_TRUE(piece->IsClosed());
  EXPECT_EQ(Segments(*piece), (std::vector<std::string>{"200,800>800,800", "800,800>800,200", "800,200>200,200",
                                                         "200,200>200,800"}));
}

TEST(AreaClipping, TheLeftHalfIsClosedAlongTheAreasRightSide) {
  DrawingApplication started;
  FEntityOblist pieces;
  EXPECT_TRUE(SquareOutline()->ClipToArea(pieces, ClipRect(-100, 1100, 500, -100)));
  ASSERT_EQ(pieces.GetCount(), 1);
  const FDrawingEntity* half = PieceAt(pieces, 0);
  EXPECT_TRUE(half->IsClosed());
  EXPECT_EQ(Segments(*half), (std::vector<std::string>{"500,0>0,0", "0,0>0,1000", "0,1000>500,1000",
                                                        "500,1000>500,0"}));
}

TEST(AreaClipping, RunsThatLeaveAndReenterAreJoinedOnlyInsideTheOutline) {
  DrawingApplication started;
  // A U: between its prongs the area's south side runs outside the outline.
  const auto u = Path({{0, 0}, {0, 1000}, {300, 1000}, {300, 300}, {700, 300}, {700, 1000}, {1000, 1000},
                       {1000, 0}, {0, 0}});
  FEntityOblist prongs;
  EXPECT_TRUE(u->ClipToArea(prongs, ClipRect(-100, 2000, 1100, 500)));
  ASSERT_EQ(prongs.GetCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(PieceAt(prongs, i)->IsClosed());
  EXPECT_TRUE(PieceAt(prongs, 0)->ContainsPoint(FGridPoint(150, 700)));
  EXPECT_FALSE(PieceAt(prongs, 0)->ContainsPoint(FGridPoint(500, 700)));
  EXPECT_TRUE(PieceAt(prongs, 1)->ContainsPoint(FGridPoint(850, 700)));

  // An M: the area's north side runs inside the outline from the first exit to the dip.
  const auto m = Path({{0, 0}, {0, 1000}, {300, 1000}, {500, 600}, {700, 1000}, {1000, 1000}, {1000, 0}, {0, 0}});
  FEntityOblist joined;
  EXPECT_TRUE(m->ClipToArea(joined, ClipRect(-100, 800, 1100, -100)));
  ASSERT_EQ(joined.GetCount(), 1);
  const FDrawingEntity* piece = PieceAt(joined, 0);
  EXPECT_TRUE(piece->IsClosed());
  EXPECT_TRUE(piece->ContainsPoint(FGridPoint(200, 700)));
  EXPECT_TRUE(piece->ContainsPoint(FGridPoint(800, 700)));
  EXPECT_FALSE(piece->ContainsPoint(FGridPoint(500, 700)));
  EXPECT_TRUE(piece->GetBounds().Top() == 800);
}

using Ring = std::vector<std::pair<double, double>>;

// About the first point: products of chart coordinates would lose the area of a sliver.
double RingArea(const Ring& ring) {
  if (ring.empty()) return 0;
  const auto [x0, y0] = ring.front();
  double twice = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const double x1 = ring[i].first - x0, y1 = ring[i].second - y0;
    const double x2 = ring[(i + 1) % ring.size()].first - x0, y2 = ring[(i + 1) % ring.size()].second - y0;
    twice += x1 * y2 - x2 * y1;
  }
  return std::fabs(twice) / 2;
}

// Sutherland-Hodgman: the ring cut by each side of the rectangle in turn. The result may run
// along a side between parts, which adds no area.
Ring ClipRing(Ring ring, double left, double top, double right, double bottom) {
  const auto cut = [&ring](auto inside, auto cross) {
    Ring out;
    for (size_t i = 0; i < ring.size(); ++i) {
      const auto& a = ring[i];
      const auto& b = ring[(i + 1) % ring.size()];
      if (inside(b)) {
        if (!inside(a)) out.push_back(cross(a, b));
        out.push_back(b);
      } else if (inside(a)) {
        out.push_back(cross(a, b));
      }
    }
    ring = out;
  };
  const auto atX = [](double x) {
    return [x](const auto& a, const auto& b) {
      return std::make_pair(x, a.second + (b.second - a.second) * (x - a.first) / (b.first - a.first));
    };
  };
  const auto atY = [](double y) {
    return [y](const auto& a, const auto& b) {
      return std::make_pair(a.first + (b.first - a.first) * (y - a.second) / (b.second - a.second), y);
    };
  };
  cut([&](const auto& p) { return p.first >= left; }, atX(left));
  cut([&](const auto& p) { return p.first <= right; }, atX(right));
  cut([&](const auto& p) { return p.second >= bottom; }, atY(bottom));
  cut([&](const auto& p) { return p.second <= top; }, atY(top));
  return ring;
}

double PiecesArea(const FEntityOblist& pieces) {
  double area = 0;
  for (int i = 0; i < static_cast<int>(pieces.GetCount()); ++i) {
    FGridPolyline outline;
    PieceAt(pieces, i)->ToPolyline(outline, 1);
    Ring ring;
    for (int k = 0; k < outline.GetCount(); ++k) ring.emplace_back(outline.GetAt(k).GetX(), outline.GetAt(k).GetY());
    area += RingArea(ring);
  }
  return area;
}

// The ring with one vertex moved along its ray from the centre exactly onto a side of the
// area (the ring stays star-shaped); false when no vertex's ray meets the area's boundary.
bool MoveAVertexOntoASide(Ring& ring, int first, double cx, double cy, double left, double top, double right,
                          double bottom) {
  for (size_t step = 0; step < ring.size(); ++step) {
    auto& [x, y] = ring[(first + step) % ring.size()];
    const double dx = x - cx, dy = y - cy;
    double nearest = HUGE_VAL;
    std::pair<double, double> onSide;
    for (const double side : {left, right}) {
      const double t = dx != 0 ? (side - cx) / dx : -1;
      const double at = cy + t * dy;
      if (t > 0 && t < nearest && at > bottom && at < top) nearest = t, onSide = {side, at};
    }
    for (const double side : {bottom, top}) {
      const double t = dy != 0 ? (side - cy) / dy : -1;
      const double at = cx + t * dx;
      if (t > 0 && t < nearest && at > left && at < right) nearest = t, onSide = {at, side};
    }
    if (nearest < HUGE_VAL) {
      ring[(first + step) % ring.size()] = onSide;
      return true;
    }
  }
  return false;
}

// Star-shaped outlines about random centres, either way round, against rectangles from 1 : 8
// to 8 : 1 at grid coordinates of a real chart. The pieces cover what a plain polygon clip
// covers, and the answer to "does it meet the area" agrees. Each outline is also drawn with one
// vertex exactly on a side of the area, where the edges before and after it meet that side.
TEST(AreaClipping, RandomOutlinesCoverWhatAPolygonClipCoversInLongAndTallAreas) {
  DrawingApplication started;
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double ratios[] = {1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 2.5, 1.0 / 1.5, 1, 1.5, 2.5, 4, 6, 8};
  const double x0 = 512345.678;
  const double y0 = 5712345.321;
  int outlines = 0;
  int meeting = 0;
  int onSide = 0;
  for (const double ratio : ratios) {
    const double width = 30000 * std::sqrt(ratio);
    const double height = 30000 / std::sqrt(ratio);
    const double left = x0 - width / 2, right = x0 + width / 2, top = y0 + height / 2, bottom = y0 - height / 2;
    const FGridRect area = ClipRect(left, top, right, bottom);
    for (int n = 0; n < 150; ++n) {
      const double size = 2000 + 40000 * unit(random);
      const double cx = x0 + (unit(random) - 0.5) * (width + size);
      const double cy = y0 + (unit(random) - 0.5) * (height + size);
      const int count = 4 + static_cast<int>(unit(random) * 12);
      // One vertex in each of count equal sectors: no two vertices more than half a turn apart,
      // so the outline is simple and the polygon clip's area is the area inside it.
      std::vector<double> angles;
      for (int k = 0; k < count; ++k) angles.push_back((k + unit(random)) * 2 * 3.141592653589793 / count);
      Ring ring;
      for (double angle : angles) {
        const double r = size * (0.3 + 0.7 * unit(random));
        ring.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
      }
      if (n % 3 == 0) std::reverse(ring.begin(), ring.end());
      Ring touching = ring;
      const bool touches = MoveAVertexOntoASide(touching, n, cx, cy, left, top, right, bottom);
      for (const bool vertexOnSide : {false, true}) {
        if (vertexOnSide && !touches) continue;
        const Ring& row = vertexOnSide ? touching : ring;
        Ring closed = row;
        closed.push_back(row.front());
        const auto outline = Path(closed);
        const double expected = RingArea(ClipRing(row, left, top, right, bottom));
        FEntityOblist pieces;
        const BOOL clipped = outline->ClipToArea(pieces, area);
        const double got = clipped && pieces.GetCount() == 0 ? RingArea(row) : PiecesArea(pieces);
        SCOPED_TRACE(testing::Message() << "ratio " << ratio << " outline " << n
                                        << (vertexOnSide ? " with a vertex on a side" : ""));
        EXPECT_NEAR(got, expected, 1e-6 * expected + 1e-6);
        EXPECT_EQ(outline->IntersectsArea(area) != FALSE, expected > 0);
        ++outlines;
        if (expected > 0) ++meeting;
        if (vertexOnSide) ++onSide;
      }
    }
  }
  // The table holds outlines that meet the area and ones that do not, and most outlines have
  // a vertex that can be put on a side.
  EXPECT_GT(meeting, outlines / 4);
  EXPECT_LT(meeting, outlines);
  EXPECT_GT(onSide, 11 * 150 / 2);
}

// A vertex exactly on the area's side, the outline touching the side there from outside and,
// drawn the other way, from inside: the edge that heads out from the vertex stays outside, and
// the piece runs along the side past the vertex.
TEST(AreaClipping, AVertexOnTheSideKeepsItsPiece) {
  DrawingApplication started;
  const double left = 507042.37714110094, top = 5754771.7278711936, right = 517648.97885889909,
               bottom = 5669918.9141288074;
  const Ring fromOutside{{515874.10345549218, 5714429.8916889234}, {487156.23070023762, 5695594.5118502015},
                         {left, 5692825.1817493131}, {503665.34327383293, 5685658.1637587361},
                         {511654.22874150361, 5683763.4130363716}};
  const Ring fromInside{{515874.10345549218, 5714429.8916889234}, {509156.23070023762, 5705594.5118502015},
                        {left, 5692825.1817493131}, {512665.34327383293, 5688658.1637587361},
                        {511654.22874150361, 5673763.4130363716}};
  for (const Ring* ring : {&fromOutside, &fromInside}) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << (ring == &fromOutside ? "from outside" : "from inside")
                                      << (reversed ? ", reversed" : ""));
      Ring drawn = *ring;
      if (reversed) std::reverse(drawn.begin(), drawn.end());
      drawn.push_back(drawn.front());
      FEntityOblist pieces;
      EXPECT_TRUE(Path(drawn)->ClipToArea(pieces, ClipRect(left, top, right, bottom)));
      ASSERT_EQ(pieces.GetCount(), 1);
      EXPECT_TRUE(PieceAt(pieces, 0)->IsClosed());
      const double expected = RingArea(ClipRing(*ring, left, top, right, bottom));
      EXPECT_NEAR(PiecesArea(pieces), expected, 1e-6 * expected);
    }
  }
}

// Outlines that meet the area only on its boundary: a vertex touching a side or a corner, from
// outside the area or with the area inside the outline, and edges along its sides. The areas
// are worked by hand; the polygon clip above gives the same.
TEST(AreaClipping, OutlinesThatTouchTheAreaOrRunAlongItsSidesKeepTheirArea) {
  DrawingApplication started;
  const Ring square{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};
  const struct {
    const char* what;
    Ring outline;
    double left, top, right, bottom;
    double area;
  } cases[] = {
      {"a notch's vertex on the top side", {{0, 0}, {10000, 0}, {10000, 10000}, {5000, 6000}, {0, 10000}},
       4000, 6000, 6000, 2000, 8000000},
      {"a notch's vertex on the top left corner", {{0, 0}, {10000, 0}, {10000, 10000}, {4000, 6000}, {0, 10000}},
       4000, 6000, 6000, 2000, 8000000},
      {"a notch's vertex on the bottom side", {{0, 0}, {5000, 2000}, {10000, 0}, {10000, 10000}, {0, 10000}},
       4000, 6000, 6000, 2000, 8000000},
      {"a triangle outside touching the top side", {{5000, 6000}, {8000, 9000}, {2000, 9000}}, 4000, 6000, 6000, 2000, 0},
      {"a triangle outside touching a corner", {{6000, 6000}, {9000, 9000}, {6000, 9000}}, 4000, 6000, 6000, 2000, 0},
      {"an edge along the left side", square, 0, 6000, 3000, 2000, 12000000},
      {"an edge along the right side", square, 7000, 6000, 10000, 2000, 12000000},
      {"an edge along the bottom side", square, 2000, 4000, 6000, 0, 16000000},
      {"an edge along the top side", square, 2000, 10000, 6000, 6000, 16000000},
      {"the outline is the area", square, 0, 10000, 10000, 0, 100000000},
      {"an edge along the right side from outside", {{10000, 0}, {20000, 0}, {20000, 10000}, {10000, 10000}},
       7000, 6000, 10000, 2000, 0},
      {"an edge along the left side and one across", {{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}},
       0, 6000, 3000, 2000, 9000000},
  };
  for (const auto& c : cases) {
    ASSERT_NEAR(RingArea(ClipRing(c.outline, c.left, c.top, c.right, c.bottom)), c.area, 1e-6) << c.what;
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (reversed ? ", reversed" : ""));
      Ring drawn = c.outline;
      if (reversed) std::reverse(drawn.begin(), drawn.end());
      drawn.push_back(drawn.front());
      const auto outline = Path(drawn);
      const FGridRect area = ClipRect(c.left, c.top, c.right, c.bottom);
      FEntityOblist pieces;
      const BOOL clipped = outline->ClipToArea(pieces, area);
      EXPECT_EQ(clipped != FALSE, c.area > 0);
      const double got = clipped && pieces.GetCount() == 0 ? RingArea(c.outline) : PiecesArea(pieces);
      EXPECT_NEAR(got, c.area, 1e-6 * c.area + 1e-6);
      for (int i = 0; i < static_cast<int>(pieces.GetCount()); ++i) EXPECT_TRUE(PieceAt(pieces, i)->IsClosed());
      EXPECT_EQ(outline->IntersectsArea(area) != FALSE, c.area > 0);
    }
  }
}

TEST(AreaClipping, CirclesWellInsideStayCirclesAndCutOnesBecomeArcsAndASide) {
  DrawingApplication started;
  const auto clipper = Entity();
  const FGridCircle circle(FGridPoint(0, 0), 100);
  FEntityOblist inside;
  EXPECT_EQ(clipper->ClipToGridCircle(circle, inside, ClipRect(-150, 150, 150, -150)), 1);
  ASSERT_EQ(inside.GetCount(), 1);
  EXPECT_EQ(Types(*PieceAt(inside, 0)), (std::vector<LONG>{kDrawCircle}));

  // Through an entity: the right side at x = 50 cuts the circle.
  auto disc = Entity();
  disc->AddCircle(FGridPoint(0, 0), 100);
  FEntityOblist cut;
  EXPECT_TRUE(disc->ClipToArea(cut, ClipRect(-150, 150, 50, -150)));
  ASSERT_EQ(cut.GetCount(), 1);
  const FDrawingEntity* piece = PieceAt(cut, 0);
  EXPECT_EQ(Types(*piece), (std::vector<LONG>{kDrawLine, kDrawClockwiseArcto}));
  EXPECT_EQ(Segments(*piece), (std::vector<std::string>{"50,87>50,-87", "50,-87>50,87"}));
  EXPECT_TRUE(piece->IsClosed());
  EXPECT_TRUE(piece->ContainsPoint(FGridPoint(-90, 0)));
  EXPECT_FALSE(piece->ContainsPoint(FGridPoint(70, 0)));

  // Cut by two sides: a corner of the area becomes a corner of the piece.
  FEntityOblist corner;
  EXPECT_EQ(clipper->ClipToGridCircle(circle, corner, ClipRect(0, 0, 200, -200)), 1);
  ASSERT_EQ(corner.GetCount(), 1);
  EXPECT_TRUE(PieceAt(corner, 0)->IsClosed());
  EXPECT_TRUE(PieceAt(corner, 0)->ContainsPoint(FGridPoint(50, -50)));
  EXPECT_FALSE(PieceAt(corner, 0)->ContainsPoint(FGridPoint(-50, -50)));
}

TEST(AreaClipping, CirclesNoSideReachesAreWholeOrNothing) {
  DrawingApplication started;
  const auto clipper = Entity();
  const FGridCircle circle(FGridPoint(0, 0), 100);
  // Inside, yet too near the sides for the quick test: still the whole circle.
  FEntityOblist inside;
  EXPECT_EQ(clipper->ClipToGridCircle(circle, inside, ClipRect(-120, 120, 120, -120)), 1);
  ASSERT_EQ(inside.GetCount(), 1);
  EXPECT_EQ(Types(*PieceAt(inside, 0)), (std::vector<LONG>{kDrawCircle}));
  // The bounding square meets the area, the circle does not: no empty piece.
  FEntityOblist outside;
  EXPECT_EQ(clipper->ClipToGridCircle(circle, outside, ClipRect(80, 200, 200, 80)), 0);
  EXPECT_EQ(outside.GetCount(), 0);
  auto disc = Entity();
  disc->AddCircle(FGridPoint(0, 0), 100);
  EXPECT_FALSE(disc->IntersectsArea(ClipRect(80, 200, 200, 80)));
}

TEST(AreaClipping, IntersectsAreaKeepsNoPieces) {
  DrawingApplication started;
  const auto square = SquareOutline();
  const std::vector<std::string> before = Segments(*square);
  EXPECT_TRUE(square->IntersectsArea(ClipRect(-100, 1100, 500, -100)));
  EXPECT_TRUE(square->IntersectsArea(ClipRect(200, 800, 800, 200)));
  EXPECT_FALSE(square->IntersectsArea(ClipRect(2000, 3000, 3000, 2000)));
  EXPECT_EQ(Segments(*square), before);
}

}  // namespace
