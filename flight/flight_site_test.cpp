// Fitting a flight to the document with the chart's waypoints: the take-off altitude from the
// nearest site's elevation, and a declared task's unknown points as temporary waypoints.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flight/flight_preparation_test_support.h"
#include "geo/waypoint.h"
#include "tasks/task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace {

class FlightSites : public FlightPreparationTest {
 protected:
  struct Site {
    double latitude;
    double longitude;
    const char* name;
    const char* elevation;
  };
  // Wales with a waypoint file of these sites, their grid points in its projection.
  void UseSites(const std::vector<Site>& sites) {
    manager.Select("Wales", TRUE);
    const std::string path = programFolder.File("wales.wpt");
    FWaypoints table(path.c_str());
    ASSERT_TRUE(table.CreateFile());
    for (const auto& [latitude, longitude, name, elevation] : sites) {
      CWaypointRecord record(FWaypoint(FGeoPoint(latitude, longitude), name, CString()));
      record.SetElevation(elevation);
      ASSERT_TRUE(table.AddRecord(&record, 0));
    }
    manager.WriteChartString("Waypoints", path.c_str());
    ASSERT_TRUE(manager.LoadWaypoints());
    platform::testing::ResetHarness();
  }
};

TEST_F(FlightSites, AnImportTakesTheElevationOfTheNearestSiteAsItsTakeOffAltitude) {
  UseSites({{52.01, -4.0, "Site", "250.5"}, {52.4, -3.6, "Bare", ""}, {53.5, -2.0, "Far", "900"}});
  auto imported = Flight("wales.igc", 52, -4, 52.5, -3.5);  // take-off at 500 m recorded
  ASSERT_TRUE(imported->PrepareForDocument(&document, 1, BoxReportSink(), StatusBarProgress()));
  EXPECT_DOUBLE_EQ(imported->GetAltitudeOffset(), 250.5 - 500);
  EXPECT_TRUE(imported->GetModifiedFlags() & 4);

  // A loaded flight keeps the offset of its file; a site without an elevation changes nothing.
  auto loaded = Flight("loaded.igc", 52, -4, 52.5, -3.5);
  ASSERT_TRUE(loaded->PrepareForDocument(&document, 0, BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(loaded->GetAltitudeOffset(), 0);
  auto bare = Flight("bare.igc", 52.4, -3.6, 52.5, -3.5);
  ASSERT_TRUE(bare->PrepareForDocument(&document, 1, BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(bare->GetAltitudeOffset(), 0);
}

TEST_F(FlightSites, OnlyASiteWithinTwoKilometresOfTheTakeOffGivesItsElevation) {
  // 0.017 degrees of latitude is 1.89 km, 0.019 degrees 2.11 km.
  UseSites({{52.017, -4.0, "Near", "300"}, {52.319, -3.6, "Beyond", "250"}});
  struct Case {
    double latitude, longitude, offset;
  };
  for (const Case& c : {Case{52.0, -4.0, 300 - 500}, Case{52.3, -3.6, 0}}) {
    auto imported = Flight("wales.igc", c.latitude, c.longitude, 52.5, -3.5);  // take-off at 500 m recorded
    ASSERT_TRUE(imported->PrepareForDocument(&document, 1, BoxReportSink(), StatusBarProgress()));
    EXPECT_DOUBLE_EQ(imported->GetAltitudeOffset(), c.offset) << c.latitude;
  }
}

TEST_F(FlightSites, AnAdoptedTasksTurnPointsMissingFromTheChartBecomeTemporaryWaypoints) {
  UseSites({{52.0, -3.8, "Site", ""}});
  const FWaypoint site(FGeoPoint(52.0, -3.8), "Site", "SIT");
  auto flight = Flight("wales.igc", 52, -4, 52.5, -3.5);
  ASSERT_TRUE(flight->ReplaceTask());
  flight->GetTask()->AppendWaypoint(site);
  flight->GetTask()->AppendWaypoint(FWaypoint(FGeoPoint(52.4, -3.8), "Turn Hill", "TRN"));
  flight->GetTask()->AppendPoint(FGeoPoint(52.2, -3.8));
  flight->GetTask()->AppendWaypoint(site);
  ASSERT_TRUE(flight->PrepareForDocument(&document, 1, BoxReportSink(), StatusBarProgress()));
  const FWaypointList& temporary = document.GetChartWaypoints()->GetTemporaryWaypoints();
  ASSERT_EQ(temporary.GetCount(), 1);
  EXPECT_EQ(temporary.GetWaypointAt(0)->GetName(), "Turn Hill");
  EXPECT_EQ(document.GetCurrentTask()->GetWaypoint(1).GetLabel(), "TRN") << "the copy keeps its waypoints";
}

}  // namespace
