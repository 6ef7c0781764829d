// The outline queries and the clipping checked against Boost.Geometry on synthetic zones with
// arcs: the inside test against point-in-polygon of the outline's chords away from the edges,
// and the clipped pieces' area against the area of the intersection.
#include <gtest/gtest.h>

// Boost.Math, under Boost.Geometry, still includes a header Boost itself has deprecated.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "drawing/test_zones.h"
#include "geo/grid_polyline.h"
#include "map/test_drawing_document.h"

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;
using BoostLine = bg::model::linestring<BoostPoint>;
using BoostBox = bg::model::box<BoostPoint>;

// The chords stray at most this from the arcs; points this far from them are left out.
constexpr double kDeviation = 0.5;
constexpr double kEdgeMargin = 5;

BoostPolygon ChordPolygon(const FDrawingEntity& entity, BoostLine* ring = nullptr) {
  FGridPolyline chords;
  entity.ToPolyline(chords, kDeviation);
  BoostPolygon polygon;
  for (int i = 0; i < chords.GetCount(); ++i) {
    const BoostPoint p(chords.GetAt(i).GetX(), chords.GetAt(i).GetY());
    bg::append(polygon.outer(), p);
    if (ring) ring->push_back(p);
  }
  bg::correct(polygon);
  if (ring) ring->push_back(ring->front());
  return polygon;
}

struct Segment {
  double ax, ay, dx, dy;
};

// The ring's segments as plain numbers, for NearTheRing.
std::vector<Segment> SegmentsOf(const BoostLine& ring) {
  std::vector<Segment> segments;
  for (size_t i = 1; i < ring.size(); ++i)
    segments.push_back({ring[i - 1].x(), ring[i - 1].y(), ring[i].x() - ring[i - 1].x(), ring[i].y() - ring[i - 1].y()});
  return segments;
}

// bg::distance(p, ring) < kEdgeMargin. A plain walk of the segments settles every point
// clearly nearer or farther; Boost, slow unoptimised, measures only those within a metre of the
// margin, so the points left out are the ones Boost alone would leave out.
bool NearTheRing(const BoostPoint& p, const BoostLine& ring, const std::vector<Segment>& segments) {
  double nearest = INFINITY;
  for (const Segment& s : segments) {
    const double length = s.dx * s.dx + s.dy * s.dy;
    const double t = length > 0 ? std::clamp(((p.x() - s.ax) * s.dx + (p.y() - s.ay) * s.dy) / length, 0.0, 1.0) : 0.0;
    const double ex = s.ax + t * s.dx - p.x();
    const double ey = s.ay + t * s.dy - p.y();
    nearest = std::min(nearest, ex * ex + ey * ey);
  }
  const double distance = std::sqrt(nearest);
  if (std::fabs(distance - kEdgeMargin) > 1) return distance < kEdgeMargin;
  return bg::distance(p, ring) < kEdgeMargin;
}

TEST(OutlineReference, ContainsPointAgreesWithPointInPolygonAwayFromTheEdges) {
  DrawingApplication started;
  std::mt19937 random(20260101);
  int compared = 0;
  for (int zoneIndex = 0; zoneIndex < 12; ++zoneIndex) {
    const double arcShare = 0.2 + 0.018 * zoneIndex;
    const auto zone = MakeSyntheticZone(random, FGridPoint(0, 0), 10000, arcShare);
    BoostLine ring;
    const BoostPolygon polygon = ChordPolygon(*zone, &ring);
    const std::vector<Segment> segments = SegmentsOf(ring);
    const FGridRect bounds = zone->GetBounds();
    std::uniform_real_distribution<double> x(bounds.Left(), bounds.Right());
    std::uniform_real_distribution<double> y(bounds.Bottom(), bounds.Top());
    for (int k = 0; k < 400; ++k) {
      const BoostPoint p(x(random), y(random));
      if (NearTheRing(p, ring, segments)) continue;
      ++compared;
      ASSERT_EQ(zone->ContainsPoint(FGridPoint(p.x(), p.y())) != FALSE, bg::within(p, polygon))
          << "zone " << zoneIndex << " at " << p.x() << ", " << p.y();
    }
  }
  EXPECT_GT(compared, 4000);
}

TEST(OutlineReference, ClippedPiecesCoverTheIntersection) {
  DrawingApplication started;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> edge(-9000, 9000);
  int cut = 0;
  for (int zoneIndex = 0; zoneIndex < 12; ++zoneIndex) {
    const auto zone = MakeSyntheticZone(random, FGridPoint(0, 0), 10000, 0.2 + 0.018 * zoneIndex);
    const BoostPolygon polygon = ChordPolygon(*zone);
    // Areas across one, two or three of the zone's sides.
    double left = edge(random);
    double right = left + 4000 + std::fabs(edge(random));
    double bottom = edge(random);
    double top = zoneIndex % 3 == 0 ? 20000 : bottom + 3000 + std::fabs(edge(random));
    if (zoneIndex % 2 == 0) left = -20000;
    const FGridRect area(FGridPoint(left, top), FGridPoint(right, bottom));
    FEntityOblist pieces;
    zone->ClipToArea(pieces, area);
    double clipped = 0;
    FEntityCursor cursor(&pieces);
    while (cursor.Next()) {
      EXPECT_TRUE(cursor.GetEntity()->IsClosed());
      clipped += bg::area(ChordPolygon(*cursor.GetEntity()));
    }
    bg::model::multi_polygon<BoostPolygon> common;
    bg::intersection(polygon, BoostBox(BoostPoint(left, bottom), BoostPoint(right, top)), common);
    const double expected = bg::area(common);
    EXPECT_NEAR(clipped, expected, 0.001 * expected + 1) << "zone " << zoneIndex;
    if (pieces.GetCount() > 0 && expected > 0 && expected < 0.99 * bg::area(polygon)) ++cut;
  }
  EXPECT_GE(cut, 9);
}

}  // namespace
