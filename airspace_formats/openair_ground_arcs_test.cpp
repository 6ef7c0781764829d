// Circles and arcs of an OpenAir file lie on the ground at their geodesic distance from the
// centre, however large; an arc whose end lies off the radius its start gives meets that end
// without a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_test_support.h"
#include "airspace_formats/geodesic_test_support.h"
#include "airspace_formats/import_test_support.h"
#include "shapes/draw_command_names.h"
#include "foundation/import_status.h"
#include "geo/projection.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using airspace_formats_testing::Degrees;
using airspace_formats_testing::FindCommand;
using airspace_formats_testing::GroundDistance;

// Points a distance and bearing from a centre on WGS84, by a fourth-order Runge-Kutta
// integration of Clairaut's geodesic equations in two-metre steps of arc length
// (dphi/ds = cos a / M, dlambda/ds = sin a / (N cos phi), da/ds = sin a tan phi / N).
struct GroundPoint {
  double bearing;
  double latitude, longitude;
};

// 100 NM (185,200 m) about 35°S 138°30'E.
constexpr GroundPoint kSouthernCircle[] = {
    {0, -33.330409495, 138.5},           {45, -33.811192264, 139.914331286}, {90, -34.983051121, 140.528461610},
    {135, -36.171619294, 139.955539371}, {180, -36.669130673, 138.5},        {270, -34.983051121, 136.471538390},
    {315, -33.811192264, 137.085668714},
};

// 170 km about 52°N 13°E, west to north-north-west.
constexpr GroundPoint kNorthernArc[] = {
    {270, 51.974001913, 10.525636466},
    {300, 52.743970859, 10.819718407},
    {330, 53.316270734, 11.724642236},
};

class OpenAirGroundArcs : public ChartAirspaceTest {
 protected:
  const FAirspaceZone* ReadOne(const std::string& text) {
    FImportStatus status;
    EXPECT_EQ(Airspace().MergeFile(WriteFile("zone.txt", text).c_str(), FAirspace::kOperationImport, status,
                                   BoxReportSink(), StatusBarProgress(), nullptr),
              1);
    const std::vector<const FAirspaceZone*> zones = Zones();
    EXPECT_EQ(zones.size(), 1u);
    return zones.empty() ? nullptr : zones.front();
  }
  FGridPoint Grid(double latitude, double longitude) const {
    return Airspace().GetProjection()->ToGrid(FGeoPoint(latitude, longitude));
  }
  // Ground metres from the point to the nearest side of the zone's outline.
  double OffOutline(const FAirspaceZone& zone, const GroundPoint& ground) const {
    const FGridPoint point = Grid(ground.latitude, ground.longitude);
    const FGridPolygon outline = zone.GetOutlinePolygon();
    double nearest = std::numeric_limits<double>::infinity();
    for (int i = 1; i < outline.GetCount(); ++i) {
      const FDecPoint a = outline.GetAt(i - 1), b = outline.GetAt(i);
      const double dx = b.GetX() - a.GetX(), dy = b.GetY() - a.GetY();
      const double along = std::clamp(((point.GetX() - a.GetX()) * dx + (point.GetY() - a.GetY()) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      nearest = std::min(nearest, std::hypot(a.GetX() + along * dx - point.GetX(), a.GetY() + along * dy - point.GetY()));
    }
    return nearest / Airspace().GetProjection()->GetPointScale(FGeoPoint(ground.latitude, ground.longitude));
  }
};

TEST_F(OpenAirGroundArcs, ALargeCircleLiesAtItsGeodesicRadius) {
  const FAirspaceZone* zone = ReadOne("AC R\nAN BIG\nAL SFC\nAH FL100\nV X=35:00:00 S 138:30:00 E\nDC 100\n");
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(FindCommand(*zone, kDrawCircle), nullptr);
  // Its labels go inside the ring, as a polygon's do.
  EXPECT_NE(FindCommand(*zone, kDrawLabel), nullptr);
  // The grid's circle at the centre's scale lies about 2 km off to the south.
  for (const GroundPoint& point : kSouthernCircle) EXPECT_LT(OffOutline(*zone, point), 50) << point.bearing;
}

TEST_F(OpenAirGroundArcs, ALongArcLiesAtItsGeodesicRadiusByBearingsOrByEnds) {
  const std::string head = "AC R\nAN LONG\nAL SFC\nAH FL100\nV X=52:00:00 N 013:00:00 E\nDP 52:00:00 N 013:00:00 E\nV D=+\n";
  // 170 km in NM; the ends to the second, as files write them.
  const std::string arcs[] = {"DA 91.79265659, 270, 330\n",
                              "DB 51:58:26.41 N 010:31:32.29 E, 53:18:58.57 N 011:43:28.71 E\n"};
  for (const std::string& arc : arcs) {
    SCOPED_TRACE(arc);
    const FAirspaceZone* zone = ReadOne(head + arc + "DP 52:00:00 N 013:00:00 E\n");
    ASSERT_NE(zone, nullptr);
    for (const GroundPoint& point : kNorthernArc) EXPECT_LT(OffOutline(*zone, point), 50) << point.bearing;
  }
}

// 10 km north of the centre to 10.6 km east of it: the radius goes over to the end's along the
// arc, never by a step as large as a chord (412 m for a 2 m sag at 10.6 km, by hand).
TEST_F(OpenAirGroundArcs, AnArcEndOffItsRadiusIsMetWithoutAStep) {
  const FAirspaceZone* zone = ReadOne(
      "AC R\nAN OFF\nAL SFC\nAH FL100\nV X=52:00:00 N 013:00:00 E\nDP 52:00:00 N 013:00:00 E\nDP 52:05:24 N 013:00:00 E\n"
      "V D=+\nDB 52:05:24 N 013:00:00 E, 52:00:00 N 013:09:17 E\n");
  ASSERT_NE(zone, nullptr);
  const FProjection& projection = *Airspace().GetProjection();
  const FGeoPoint centre(52, 13);
  const FGridPoint start = Grid(Degrees(52, 5, 24), 13);
  const FGridPoint end = Grid(52, Degrees(13, 9, 17));
  const FGridPolygon outline = zone->GetOutlinePolygon();
  int from = -1, to = -1;
  for (int i = 0; i < outline.GetCount(); ++i) {
    if (FGridPoint(outline.GetAt(i)) == start && from < 0) from = i;
    if (FGridPoint(outline.GetAt(i)) == end) to = i;
  }
  ASSERT_GE(from, 0);
  ASSERT_GT(to, from + 10);
  for (int i = from + 1; i <= to; ++i) {
    const FGeoPoint a = projection.GridToGeo(FGridPoint(outline.GetAt(i - 1)));
    const FGeoPoint b = projection.GridToGeo(FGridPoint(outline.GetAt(i)));
    EXPECT_LT(GroundDistance(a, b), 420) << i;
    EXPECT_LT(std::fabs(GroundDistance(centre, b) - GroundDistance(centre, a)), 50) << i;
  }
}

}  // namespace
