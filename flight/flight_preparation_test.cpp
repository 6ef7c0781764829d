// Fitting a flight to the document: the chart it chooses or must lie in, its grid coordinates,
// its declared task, and Load through it. The chart waypoints' part: tasks/flight_site_test.cpp.
#include <memory>

#include "app/skorvelan_doc.h"
#include "charts/flight_chart_manager.h"
#include "flight/flight_list.h"
#include "flight/flight_preparation_test_support.h"
#include "flight/test_flights.h"
#include "geo/projection.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// An empty flight list lets the flight choose the chart; once a flight is listed, the chart is
// fixed and a further flight is only tested against it.
TEST_F(FlightPreparationTest, TheFirstFlightChoosesTheChartAndAFurtherOneMustLieInIt) {
  auto far = Flight("far.igc", -30, 150, -29, 151);
  // Preparing a flight does not list it, so the list is still empty when the next flight chooses
  // its chart.
  EXPECT_TRUE(far->PrepareForDocument(&document, 1, BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(Chart(), "Default");

  auto wales = Flight("wales.igc", 52, -4, 52.5, -3.5);
  ASSERT_TRUE(wales->PrepareForDocument(&document, 1, BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(Chart(), "Wales");
  EXPECT_EQ(wales->GetProjectionId(), 3);
  EXPECT_TRUE(wales->GetFlightFlags() & kFlightGridValid);
  // The expected point is worked out from the flight's first corner with the chart's own
  // projection, to show that the grid points were made for this chart.
  const FGridPoint expected = app.FindProjection(3)->GeoToGrid(FGeoPoint(52, -4));
  EXPECT_NEAR(FirstGridPoint(*wales).GetX(), expected.GetX(), 1);
  EXPECT_NEAR(FirstGridPoint(*wales).GetY(), expected.GetY(), 1);
  // From here on the list is not empty, and the same far flight that was accepted above must be
  // refused.
  document.GetFlightList()->AddFlight(wales.release());

  // Drops earlier boxes so that index 0 is the warning from the refusal.
  platform::testing::ForgetShownMessageBoxes();
  EXPECT_FALSE(far->PrepareForDocument(&document, 1, BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(BoxText(0), "W1410  Warning - flight 'far.igc' cannot be loaded\nCoordinates are outside the projection of chart 'Wales'");
  EXPECT_EQ(Chart(), "Wales");
  EXPECT_EQ(document.GetFlightList()->GetFlightAt(1), nullptr);
}

// The first grid point starts out as kMarker. If it still is afterwards, the stored grid points
// were kept; if not, Reproject rewrote them. They are kept only when the projection matches and
// the grid flag is set.
TEST_F(FlightPreparationTest, GridPointsAreRewrittenUnlessMadeInTheChartsProjection) {
  struct Case {
    WORD projection;
    DWORD flags;
    bool rewritten;
  };
  // The second case has the right projection but no valid grid, the third a valid grid made in
  // projection 2 while the chart uses 3. Either one is enough to force the rewrite.
  for (const Case& c : {Case{3, kFlightGeoValid | kFlightGridValid, false}, Case{3, kFlightGeoValid, true},
                        Case{2, kFlightGeoValid | kFlightGridValid, true}}) {
    auto flight = Flight("wales.igc", 52, -4, 52.5, -3.5);
    // With a flight already listed, preparation leaves the chart alone. That flight was added
    // without being prepared, so the chart is selected by hand on the next line.
    document.GetFlightList()->AddFlight(Flight("first.igc", 52, -4, 52.1, -3.9).release());
    ASSERT_TRUE(manager.Select("Wales", FALSE));
    flight->SetProjectionId(c.projection);
    flight->SetFlightFlags(c.flags);
    // Cleared after the setters, so that a modified flag seen later can only come from the
    // preparation.
    flight->ClearModified();
    ASSERT_TRUE(flight->PrepareForDocument(&document, 0, BoxReportSink(), StatusBarProgress())) << c.projection << " " << c.flags;
    EXPECT_EQ(FirstGridPoint(*flight).GetX() != kMarker.GetX(), c.rewritten) << c.projection << " " << c.flags;
    EXPECT_EQ((flight->GetModifiedFlags() & kModifiedProjection) != 0, c.rewritten);
    EXPECT_EQ(flight->GetProjectionId(), 3);
  }
}

// The document's task has one point at first, so the declaration of three points replaces it.
// After that it has three, and a further declaration no longer can.
TEST_F(FlightPreparationTest, ADeclaredTaskBecomesTheDocumentsOnlyWhileThatHasFewerThanTwoPoints) {
  auto flight = Flight("wales.igc", 52, -4, 52.5, -3.5);
  ASSERT_TRUE(flight->ReplaceTask());
  flight->GetTask()->SetName("Brecon triangle");
  for (double latitude : {52.0, 52.4, 52.2}) flight->GetTask()->AppendPoint(FGeoPoint(latitude, -3.8));
  FTask* own = document.GetCurrentTask();
  own->AppendPoint(FGeoPoint(51.5, -4.5));
  // A flight without a declared task (a loaded one always has an empty task) leaves it alone.
  auto undeclared = Flight("undeclared.igc", 52, -4, 52.5, -3.5);
  // Gives the flight a task with no points, which does not count as declared, so the document's
  // single point stays.
  ASSERT_TRUE(undeclared->ReplaceTask());
  ASSERT_TRUE(undeclared->PrepareForDocument(&document, 0, BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(document.GetCurrentTask(), own);
  EXPECT_EQ(own->GetPointCount(), 1);

  ASSERT_TRUE(flight->PrepareForDocument(&document, 1, BoxReportSink(), StatusBarProgress()));
  FTask* adopted = document.GetCurrentTask();
  // The document is handed a copy of its own, and the flight keeps the task it declared.
  EXPECT_NE(adopted, flight->GetTask());  // a copy
  EXPECT_EQ(adopted->GetName(), "Brecon triangle");
  ASSERT_EQ(adopted->GetPointCount(), 3);
  EXPECT_EQ(adopted->GetGeoPoint(1).GetLatitude(), 52.4);

  auto other = Flight("other.igc", 52, -4, 52.5, -3.5);
  ASSERT_TRUE(other->ReplaceTask());
  // One point is enough to count as declared; it is the document's three points that prevent the
  // adoption.
  other->GetTask()->AppendPoint(FGeoPoint(52.1, -3.7));
  ASSERT_TRUE(other->PrepareForDocument(&document, 1, BoxReportSink(), StatusBarProgress()));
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
  // The import argument matters: zones are built only for an imported flight whose declaration
  // lacks them, and before the task is copied, so the copy gets them too.
  ASSERT_TRUE(flight->PrepareForDocument(&document, 1, BoxReportSink(), StatusBarProgress()));
  ASSERT_EQ(Chart(), "Wales");
  const FProjection* projection = app.FindProjection(3);
  const FTask* declared = flight->GetTask();
  const FTask* adopted = document.GetCurrentTask();
  // The flight's task and the document's copy must pass the same checks, since the zones are
  // cloned with the points.
  for (const FTask* task : {declared, adopted}) {
    ASSERT_EQ(task->GetPointCount(), 4);
    for (int i = 0; i < 4; ++i) {
      const FTaskControl* zone = task->GetZone(i);
      ASSERT_NE(zone, nullptr) << i;
      // The last point lies on the first, so only its position in the task can mark it as the
      // finish.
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
  // Writes the file that is read back below, where the path is given with the extension fli.
  ASSERT_TRUE(flight->SaveAs(programFolder.File("Day1.IGC").c_str(), GetCurrentTask(), BoxReportSink()));
  CFlight loaded;
  loaded.SetPathName(programFolder.File("Day1.fli").c_str());
  ASSERT_TRUE(loaded.LoadForDocument(&document, BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(Chart(), "Wales");
  EXPECT_EQ(loaded.GetProjectionId(), 3);

  // Neither a further flight outside the chart nor one without a document loads.
  document.GetFlightList()->AddFlight(Flight("first.igc", 52, -4, 52.1, -3.9).release());
  // This flight lies far outside the Wales chart. Saving it needs no fitting, so only the load can
  // refuse it.
  auto far = Flight(programFolder.File("Far.IGC").c_str(), -30, 150, -29, 151);
  ASSERT_TRUE(far->SaveAs(programFolder.File("Far.IGC").c_str(), GetCurrentTask(), BoxReportSink()));
  CFlight refused;
  refused.SetPathName(programFolder.File("Far.fli").c_str());
  EXPECT_FALSE(refused.LoadForDocument(&document, BoxReportSink(), StatusBarProgress()));
  // Takes away the default document as well, so the null passed below leaves the load with no
  // document at all.
  app.SetDefaultDocument(nullptr);
  CFlight alone;
  alone.SetPathName(programFolder.File("Day1.fli").c_str());
  EXPECT_FALSE(alone.LoadForDocument(nullptr, BoxReportSink(), StatusBarProgress()));
  // The same path loads when no document is involved, which shows that the refusal above was not
  // caused by the file.
  EXPECT_TRUE(alone.LoadFile(BoxReportSink(), StatusBarProgress()));
}

}  // namespace
