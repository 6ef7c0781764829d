// Fitting a flight to the document: the chart it chooses or must lie in, its grid coordinates,
// its declared task, and Load through it.
#include <charconv>
#include <fstream>
#include <memory>
#include <vector>

#include "app/skorvelan_doc.h"
#include "charts/flight_chart_manager.h"
#include "flight/flight_list.h"
#include "flight/test_flights.h"
#include "geo/projection.h"
#include "platform/testing/harness.h"
#include "storage/profile_map.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace {

const FGridPoint kMarker(12345, 678);

std::string Number(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// A document whose chart manager knows "Wales" (projection 3, one tile) and the default chart.
class FlightPreparationTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    const FProjection* projection = app.FindProjection(3);
    ASSERT_NE(projection, nullptr);
    const FGridPoint sw = projection->GeoToGrid(FGeoPoint(51, -5));
    const FGridPoint ne = projection->GeoToGrid(FGeoPoint(53, -3));
    const std::string width = Number(ne.GetX() - sw.GetX());
    const std::string height = Number(ne.GetY() - sw.GetY());
    std::ofstream(programFolder.File("charts.ini"), std::ios::binary)
        << "[Wales]\r\nDefinition = Wales,3,(" << Number(sw.GetX()) << "," << Number(sw.GetY()) << "),(0,0)," << width
        << "," << height << "," << width << "," << height << ",3072,3072\r\n\r\n";
    document.m_bAutoDelete = FALSE;
    document.SetChartManager(&manager);
    app.SetDefaultDocument(&document);
    app.GetProfile()->WriteString("CHART", "Selection", "Default");
    manager.Load();
    platform::testing::ResetHarness();
  }
  void TearDown() override { app.SetDefaultDocument(nullptr); }

  // An imported flight from the source file with a fix at each corner of the area, each with
  // the grid point kMarker.
  static std::unique_ptr<CFlight> Flight(const char* source, double south, double west, double north, double east) {
    auto flight = std::make_unique<CFlight>();
    flight->SetAudit(kAuditImported, "10:00:00 01/06/2016", source, "Skorvelan 2.3.0");
    const auto add = [&flight](LONG seconds, double latitude, double longitude) {
      auto fix = MakeFix(*flight, seconds, 500, latitude, longitude);
      fix->SetGridPoint(kMarker);
      flight->AddFix(std::move(fix));
    };
    add(36000, south, west);
    add(36600, north, east);
    flight->AnalyseImport(0);
    return flight;
  }
  CString Chart() const { return manager.GetChartList().GetCurrentName(); }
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
  FGridPoint FirstGridPoint(CFlight& flight) const { return flight.GetRangeStartFix().GetGridPoint(); }

  FFlightChartManager manager{programFolder.File("Charts.ini").c_str()};
  FSkorvelanDoc document;
};

TEST_F(FlightPreparationTest, TheFirstFlightChoosesTheChartAndAFurtherOneMustLieInIt) {
  auto far = Flight("far.igc", -30, 150, -29, 151);
  EXPECT_TRUE(far->PrepareForDocument(1));
  EXPECT_EQ(Chart(), "Default");

  auto wales = Flight("wales.igc", 52, -4, 52.5, -3.5);
  ASSERT_TRUE(wales->PrepareForDocument(1));
  EXPECT_EQ(Chart(), "Wales");
  EXPECT_EQ(wales->GetProjectionId(), 3);
  EXPECT_TRUE(wales->GetFlightFlags() & kFlightGridValid);
  const FGridPoint expected = app.FindProjection(3)->GeoToGrid(FGeoPoint(52, -4));
  EXPECT_NEAR(FirstGridPoint(*wales).GetX(), expected.GetX(), 1);
  EXPECT_NEAR(FirstGridPoint(*wales).GetY(), expected.GetY(), 1);
  document.GetFlightList()->AddFlight(wales.release());

  platform::testing::ForgetShownMessageBoxes();
  EXPECT_FALSE(far->PrepareForDocument(1));
  EXPECT_EQ(BoxText(0), "W1410  Warning - flight 'far.igc' cannot be loaded\nCoordinates are outside the projection of chart 'Wales'");
  EXPECT_EQ(Chart(), "Wales");
  EXPECT_EQ(document.GetFlightList()->GetFlightAt(1), nullptr);
}

TEST_F(FlightPreparationTest, GridPointsAreRewrittenUnlessMadeInTheChartsProjection) {
  struct Case {
    WORD projection;
    DWORD flags;
    bool rewritten;
  };
  for (const Case& c : {Case{3, kFlightGeoValid | kFlightGridValid, false}, Case{3, kFlightGeoValid, true},
                        Case{2, kFlightGeoValid | kFlightGridValid, true}}) {
    auto flight = Flight("wales.igc", 52, -4, 52.5, -3.5);
    document.GetFlightList()->AddFlight(Flight("first.igc", 52, -4, 52.1, -3.9).release());
    ASSERT_TRUE(manager.Select("Wales", FALSE));
    flight->SetProjectionId(c.projection);
    flight->SetFlightFlags(c.flags);
    flight->ClearModified();
    ASSERT_TRUE(flight->PrepareForDocument(0)) << c.projection << " " << c.flags;
    EXPECT_EQ(FirstGridPoint(*flight).GetX() != kMarker.GetX(), c.rewritten) << c.projection << " " << c.flags;
    EXPECT_EQ((flight->GetModifiedFlags() & kModifiedProjection) != 0, c.rewritten);
    EXPECT_EQ(flight->GetProjectionId(), 3);
  }
}

TEST_F(FlightPreparationTest, ADeclaredTaskBecomesTheDocumentsOnlyWhileThatHasFewerThanTwoPoints) {
  auto flight = Flight("wales.igc", 52, -4, 52.5, -3.5);
  ASSERT_TRUE(flight->ReplaceTask());
  flight->GetTask()->SetName("Brecon triangle");
  for (double latitude : {52.0, 52.4, 52.2}) flight->GetTask()->AppendPoint(FGeoPoint(latitude, -3.8));
  FTask* own = document.GetCurrentTask();
  own->AppendPoint(FGeoPoint(51.5, -4.5));
  // A flight without a declared task (a loaded one always has an empty task) leaves it alone.
  auto undeclared = Flight("undeclared.igc", 52, -4, 52.5, -3.5);
  ASSERT_TRUE(undeclared->ReplaceTask());
  ASSERT_TRUE(undeclared->PrepareForDocument(0));
  EXPECT_EQ(document.GetCurrentTask(), own);
  EXPECT_EQ(own->GetPointCount(), 1);

  ASSERT_TRUE(flight->PrepareForDocument(1));
  FTask* adopted = document.GetCurrentTask();
  EXPECT_NE(adopted, flight->GetTask());  // a copy
  EXPECT_EQ(adopted->GetName(), "Brecon triangle");
  ASSERT_EQ(adopted->GetPointCount(), 3);
  EXPECT_EQ(adopted->GetGeoPoint(1).GetLatitude(), 52.4);

  auto other = Flight("other.igc", 52, -4, 52.5, -3.5);
  ASSERT_TRUE(other->ReplaceTask());
  other->GetTask()->AppendPoint(FGeoPoint(52.1, -3.7));
  ASSERT_TRUE(other->PrepareForDocument(1));
  EXPECT_EQ(document.GetCurrentTask(), adopted);
  EXPECT_EQ(adopted->GetPointCount(), 3);
}

TEST_F(FlightPreparationTest, AnImportedDeclarationIsAdoptedWithDefaultZonesOnItsChartsGridPoints) {
  // Bare points as an importer appends them: no zones, no grid points.
  auto flight = Flight("wales.igc", 52, -4, 52.5, -3.5);
  ASSERT_TRUE(flight->ReplaceTask());
  const std::vector<FGeoPoint> points = {FGeoPoint(52.0, -3.8), FGeoPoint(52.4, -3.8), FGeoPoint(52.2, -3.6),
                                         FGeoPoint(52.0, -3.8)};
  for (const FGeoPoint& point : points) ASSERT_TRUE(flight->GetTask()->AppendPoint(point));
  ASSERT_TRUE(flight->PrepareForDocument(1));
  ASSERT_EQ(Chart(), "Wales");
  const FProjection* projection = app.FindProjection(3);
  const FTask* declared = flight->GetTask();
  const FTask* adopted = document.GetCurrentTask();
  for (const FTask* task : {declared, adopted}) {
    ASSERT_EQ(task->GetPointCount(), 4);
    for (int i = 0; i < 4; ++i) {
      const FTaskControl* zone = task->GetZone(i);
      ASSERT_NE(zone, nullptr) << i;
      EXPECT_EQ(dynamic_cast<const FFinishLine*>(zone) != nullptr, i == 3) << i;
      const FGridPoint expected = projection->GeoToGrid(points[static_cast<size_t>(i)]);
      EXPECT_NEAR(zone->GetCentre().GetX(), expected.GetX(), 0.5) << i;
      EXPECT_NEAR(zone->GetCentre().GetY(), expected.GetY(), 0.5) << i;
    }
  }
  EXPECT_NE(adopted, declared);
}

TEST_F(FlightPreparationTest, LoadFitsTheFileToTheDocument) {
  auto flight = Flight(programFolder.File("Day1.IGC").c_str(), 52, -4, 52.5, -3.5);
  ASSERT_TRUE(flight->SaveAs(programFolder.File("Day1.IGC").c_str()));
  CFlight loaded;
  loaded.SetPathName(programFolder.File("Day1.fli").c_str());
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(Chart(), "Wales");
  EXPECT_EQ(loaded.GetProjectionId(), 3);

  // Neither a further flight outside the chart nor a document without a flight list loads.
  document.GetFlightList()->AddFlight(Flight("first.igc", 52, -4, 52.1, -3.9).release());
  auto far = Flight(programFolder.File("Far.IGC").c_str(), -30, 150, -29, 151);
  ASSERT_TRUE(far->SaveAs(programFolder.File("Far.IGC").c_str()));
  CFlight refused;
  refused.SetPathName(programFolder.File("Far.fli").c_str());
  EXPECT_FALSE(refused.Load());
  app.SetDefaultDocument(nullptr);
  CFlight alone;
  alone.SetPathName(programFolder.File("Day1.fli").c_str());
  EXPECT_FALSE(alone.Load());
  EXPECT_TRUE(alone.LoadFile(FALSE));
}

}  // namespace

TEST_F(FlightPreparationTest, AnImportTakesTheElevationOfTheNearestSiteAsItsTakeOffAltitude) {
  UseSites({{52.01, -4.0, "Site", "250.5"}, {52.4, -3.6, "Bare", ""}, {53.5, -2.0, "Far", "900"}});
  auto imported = Flight("wales.igc", 52, -4, 52.5, -3.5);  // take-off at 500 m recorded
  ASSERT_TRUE(imported->PrepareForDocument(1));
  EXPECT_DOUBLE_EQ(imported->GetAltitudeOffset(), 250.5 - 500);
  EXPECT_TRUE(imported->GetModifiedFlags() & 4);

  // A loaded flight keeps the offset of its file; a site without an elevation changes nothing.
  auto loaded = Flight("loaded.igc", 52, -4, 52.5, -3.5);
  ASSERT_TRUE(loaded->PrepareForDocument(0));
  EXPECT_EQ(loaded->GetAltitudeOffset(), 0);
  auto bare = Flight("bare.igc", 52.4, -3.6, 52.5, -3.5);
  ASSERT_TRUE(bare->PrepareForDocument(1));
  EXPECT_EQ(bare->GetAltitudeOffset(), 0);
}

TEST_F(FlightPreparationTest, OnlyASiteWithinTwoKilometresOfTheTakeOffGivesItsElevation) {
  // 0.017 degrees of latitude is 1.89 km, 0.019 degrees 2.11 km.
  UseSites({{52.017, -4.0, "Near", "300"}, {52.319, -3.6, "Beyond", "250"}});
  struct Case {
    double latitude, longitude, offset;
  };
  for (const Case& c : {Case{52.0, -4.0, 300 - 500}, Case{52.3, -3.6, 0}}) {
    auto imported = Flight("wales.igc", c.latitude, c.longitude, 52.5, -3.5);  // take-off at 500 m recorded
    ASSERT_TRUE(imported->PrepareForDocument(1));
    EXPECT_DOUBLE_EQ(imported->GetAltitudeOffset(), c.offset) << c.latitude;
  }
}

TEST_F(FlightPreparationTest, AnAdoptedTasksTurnPointsMissingFromTheChartBecomeTemporaryWaypoints) {
  UseSites({{52.0, -3.8, "Site", ""}});
  const FWaypoint site(FGeoPoint(52.0, -3.8), "Site", "SIT");
  auto flight = Flight("wales.igc", 52, -4, 52.5, -3.5);
  ASSERT_TRUE(flight->ReplaceTask());
  flight->GetTask()->AppendWaypoint(site);
  flight->GetTask()->AppendWaypoint(FWaypoint(FGeoPoint(52.4, -3.8), "Turn Hill", "TRN"));
  flight->GetTask()->AppendPoint(FGeoPoint(52.2, -3.8));
  flight->GetTask()->AppendWaypoint(site);
  ASSERT_TRUE(flight->PrepareForDocument(1));
  const FWaypointList& temporary = document.GetChartWaypoints()->GetTemporaryWaypoints();
  ASSERT_EQ(temporary.GetCount(), 1);
  EXPECT_EQ(temporary.GetWaypointAt(0)->GetName(), "Turn Hill");
  EXPECT_EQ(document.GetCurrentTask()->GetWaypoint(1).GetLabel(), "TRN") << "the copy keeps its waypoints";
}
