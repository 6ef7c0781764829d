// NOTAM shapes on the Mercator test chart at the equator, 45 and 60 degrees north: each circle,
// arc, route and airway width read from a bulletin is its distance on the ground, measured on a
// sphere apart from the chart's arithmetic, and the OpenAir export writes the circles back with
// the radius the NOTAM gave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "airspace/airspace_drawing.h"
#include "airspace_formats/geodesic_test_support.h"
#include "airspace_formats/openair_export.h"
#include "geo/grid_polyline.h"
#include "notam/notam_merge.h"
#include "notam_ui/notam_source_test_support.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using airspace_formats_testing::GroundDistance;

// Expected distances use the international nautical mile; the tolerance takes in the chart's
// scale changing across a shape and the test sphere's radius.
constexpr double kInternationalMile = 1852;
constexpr double kGroundTolerance = 0.005;

// "ddmmssN" for a latitude in whole minutes.
std::string LatitudeText(int minutes) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d%02d00%c", std::abs(minutes) / 60, std::abs(minutes) % 60, minutes < 0 ? 'S' : 'N');
  return text;
}

// The point at the latitude (whole minutes) and 0°30' W, or further east by the minutes given.
std::string PointText(int latitudeMinutes, int eastMinutes = 0) {
  char longitude[32];
  std::snprintf(longitude, sizeof longitude, "000%02d00W", 30 - eastMinutes);
  return LatitudeText(latitudeMinutes) + longitude;
}

FGeoPoint GeoAt(int latitudeMinutes, int eastMinutes = 0) {
  return FGeoPoint(latitudeMinutes / 60.0, -(30 - eastMinutes) / 60.0);
}

class NotamGroundShapes : public NotamSourceTest {
 protected:
  // The NOTAM's shape drawings as ground points.
  std::vector<FGeoPoint> ShapeOnGround(FNotamEntity* notam) {
    std::vector<FGeoPoint> ring;
    FPointerList shapes;
    notam->GetShapeDrawings(shapes);
    for (POSITION pos = shapes.GetHeadPosition(); pos;) {
      auto* drawing = static_cast<FDrawingEntity*>(static_cast<FObject*>(shapes.GetNext(pos)));
      FGridPolyline outline;
      drawing->ToPolyline(outline, 5);
      for (int i = 0; i < outline.GetCount(); ++i)
        ring.push_back(Airspace().GetProjection()->GridToGeo(FGridPoint(outline.GetAt(i).GetX(), outline.GetAt(i).GetY())));
    }
    return ring;
  }
};

TEST_F(NotamGroundShapes, CirclesArcsAndRoutesKeepTheirGroundDistanceAtEveryLatitude) {
  struct Shape {
    const char* name;
    // The item E text about the centre c (at the latitude in minutes).
    std::string (*text)(int c);
    // The ground distance each outline point should have from the nearest centre.
    double distance;
    std::vector<FGeoPoint> (*centres)(int c);
  };
  const auto centre = [](int c) { return std::vector<FGeoPoint>{GeoAt(c)}; };
  const Shape shapes[] = {
      {"Q circle", [](int) { return std::string("GLIDING ACTIVITY"); }, 2 * kInternationalMile, centre},
      {"within", [](int c) { return "PARACHUTING WI 2NM OF " + PointText(c); }, 2 * kInternationalMile, centre},
      {"radius", [](int c) { return "BALLOONS " + PointText(c) + " RADIUS 2NM"; }, 2 * kInternationalMile, centre},
      {"arc",
       [](int c) {
         return "AREA " + PointText(c + 2) + " THENCE CLOCKWISE BY THE ARC OF A CIRCLE RADIUS 2NM CENTRED ON " + PointText(c) +
                " TO " + PointText(c - 2);
       },
       2 * kInternationalMile, centre},
      {"route", [](int c) { return "TEMPORARY ROUTE " + PointText(c) + " " + PointText(c, 10) + " 1NM EITHER SIDE"; },
       kInternationalMile, [](int c) { return std::vector<FGeoPoint>{GeoAt(c), GeoAt(c, 10)}; }},
  };
  const int latitudes[] = {0, 45 * 60, 60 * 60};
  Lines bulletin{"Narrative Bulletin EGTT", "PERIOD: 16/05/29 TO 16/05/30", "----"};
  int number = 0;
  for (const int c : latitudes) {
    for (const Shape& shape : shapes) {
      char name[16];
      std::snprintf(name, sizeof name, "A%04d/16", ++number);
      bulletin.push_back("Q) EGTT/QRDCA/IV/BO/W/000/050/" + PointText(c).substr(0, 4) + PointText(c).substr(6, 1) +
                         PointText(c).substr(7, 5) + "W002");
      bulletin.push_back("A) EGTT B) 1605290800 C) 1606302359");
      bulletin.push_back("E) " + shape.text(c) + " " + name);
    }
  }
  FImportStatus status(Bulletin(bulletin).c_str());
  FNotamMerge merge(programFolder.File("bulletin.txt").c_str(), &Airspace(), BoxReportSink(), StatusBarProgress());
  ASSERT_EQ(merge.Merge(status), 1);

  number = 0;
  for (const int c : latitudes) {
    for (const Shape& shape : shapes) {
      char name[16];
      std::snprintf(name, sizeof name, "A%04d/16", ++number);
      SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(c / 60) + " degrees");
      auto* notam = dynamic_cast<FNotamEntity*>(Airspace().FindNotam(name));
      ASSERT_NE(notam, nullptr);
      const std::vector<FGeoPoint> ring = ShapeOnGround(notam);
      ASSERT_GE(ring.size(), 8u);
      const std::vector<FGeoPoint> from = shape.centres(c);
      for (const FGeoPoint& point : ring) {
        double nearest = GroundDistance(from.front(), point);
        for (const FGeoPoint& other : from) nearest = std::min(nearest, GroundDistance(other, point));
        EXPECT_NEAR(nearest, shape.distance, kGroundTolerance * shape.distance);
      }
    }
  }

  // Written as OpenAir, each circle reads back as the 2 NM the NOTAM gave, at every latitude.
  const std::string path = programFolder.File("notams.txt");
  ASSERT_EQ(FOpenAirExport(path.c_str(), &Airspace(), BoxReportSink(), StatusBarProgress()).Export(), 1);
  std::ifstream in(path);
  std::vector<std::string> circles;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("DC ", 0) == 0) circles.push_back(line.substr(0, line.find_last_not_of("\r") + 1));
  EXPECT_EQ(circles, std::vector<std::string>(9, "DC 2.0"));
}

// A temporary airway between places: a mitred route five nautical miles each side.
TEST_F(NotamGroundShapes, AMitredRouteKeepsItsGroundWidth) {
  for (const int c : {0, 45 * 60, 60 * 60}) {
    SCOPED_TRACE(c / 60);
    FNotamEntity* notam = AddNotam("A0001/16");
    const FProjection& projection = *Airspace().GetProjection();
    FGridpointList points;
    points.AddPoint(projection.GeoToGrid(GeoAt(c)));
    points.AddPoint(projection.GeoToGrid(GeoAt(c, 10)));
    ASSERT_EQ(notam->BuildMitredRoute(points, 5 * kInternationalMile, 5 * kInternationalMile), 1);
    notam->SetFlags(notam->GetFlags() & ~FNotamEntity::kFlagUseQCircle);
    const std::vector<FGeoPoint> ring = ShapeOnGround(notam);
    ASSERT_GE(ring.size(), 8u);
    for (const FGeoPoint& point : ring) {
      const double nearest = std::min(GroundDistance(GeoAt(c), point), GroundDistance(GeoAt(c, 10), point));
      EXPECT_NEAR(nearest, 5 * kInternationalMile, kGroundTolerance * 5 * kInternationalMile);
    }
  }
}

}  // namespace
