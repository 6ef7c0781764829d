// The national grid and the Transverse Mercator against points that PROJ computed
// (geo/testdata/projection_reference.txt, made by tools/make-projection-reference), forward and
// back. An ellipsoid, a sign or an axis taken wrongly moves points by tens of metres or more.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "geo/osgb_projection.h"
#include "platform/core/text_format.h"

namespace {

struct ReferencePoint {
  std::string name;
  double latitude;
  double longitude;
  double easting;
  double northing;
};

// The rows of one kind ("grid" rows carry a name, "tm" rows do not).
std::vector<ReferencePoint> ReadReference(const std::string& kind) {
  std::ifstream in(SKORVELAN_SOURCE_DIR "/geo/testdata/projection_reference.txt");
  std::vector<ReferencePoint> points;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first != kind) continue;
    ReferencePoint point;
    if (kind == "grid") words >> point.name;
    std::string fields[4];
    for (std::string& field : fields) words >> field;
    point.latitude = platform::ParseDouble(fields[0]);
    point.longitude = platform::ParseDouble(fields[1]);
    point.easting = platform::ParseDouble(fields[2]);
    point.northing = platform::ParseDouble(fields[3]);
    if (point.name.empty()) point.name = fields[0] + " " + fields[1];
    points.push_back(point);
  }
  return points;
}

// Metres between two nearby geographic points.
double GroundDistance(const FGeoPoint& a, double latitude, double longitude) {
  constexpr double kMetresPerDegree = 111320;
  const double north = (a.GetLatitude() - latitude) * kMetresPerDegree;
  const double east = (a.GetLongitude() - longitude) * kMetresPerDegree * std::cos(latitude * 3.1415926535 / 180);
  return std::hypot(north, east);
}

double GridDistance(const FGridPoint& a, double easting, double northing) {
  return std::hypot(a.GetX() - easting, a.GetY() - northing);
}

// The series hold PROJ's exact projection within 1 cm up to 6 degrees off the central meridian
// and within 0.5 m at 10 degrees; nearer the equator they drift sooner, to 3 cm at 6 degrees.
double SeriesTolerance(double latitude, double offMeridian) {
  if (std::fabs(offMeridian) > 6) return 0.5;
  return std::fabs(offMeridian) <= 3 || std::fabs(latitude) >= 45 ? 0.01 : 0.03;
}

}  // namespace

// Within 6 m of PROJ's Helmert transformation: the correction grid is coarse.
TEST(ProjectionReference, NationalGridAcrossGreatBritain) {
  const std::vector<ReferencePoint> points = ReadReference("grid");
  ASSERT_GE(points.size(), 12u);
  const FOSGBProjection grid;
  for (const ReferencePoint& p : points) {
    const FGridPoint forward = grid.GeoToGrid(FGeoPoint(p.latitude, p.longitude));
    EXPECT_LT(GridDistance(forward, p.easting, p.northing), 6.0)
        << p.name << " " << forward.GetX() << " " << forward.GetY();
    const FGeoPoint back = grid.GridToGeo(FGridPoint(p.easting, p.northing));
    EXPECT_LT(GroundDistance(back, p.latitude, p.longitude), 6.0)
        << p.name << " " << back.GetLatitude() << " " << back.GetLongitude();
  }
}

TEST(ProjectionReference, TransverseMercatorOffTheMeridian) {
  const std::vector<ReferencePoint> points = ReadReference("tm");
  ASSERT_GE(points.size(), 30u);
  const FTransverseMercatorProjection projection(
      "Transverse Mercator,3,c,0.0,9.0,500000.0,0.0,0.9996012717,(85.0,-30.0,-85.0,30.0)");
  for (const ReferencePoint& p : points) {
    const double tolerance = SeriesTolerance(p.latitude, p.longitude - 9);
    const FGridPoint forward = projection.GeoToGrid(FGeoPoint(p.latitude, p.longitude));
    EXPECT_LT(GridDistance(forward, p.easting, p.northing), tolerance)
        << p.name << " " << forward.GetX() << " " << forward.GetY();
    const FGeoPoint back = projection.GridToGeo(FGridPoint(p.easting, p.northing));
    EXPECT_LT(GroundDistance(back, p.latitude, p.longitude), tolerance)
        << p.name << " " << back.GetLatitude() << " " << back.GetLongitude();
  }
}
