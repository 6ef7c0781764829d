// The chart a flight is shown on, chosen among the first chart and the world chart (staged from
// SKORVELAN_SOURCE_DIR) by where the flight lies.
#include <gtest/gtest.h>

#include <memory>

#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "map/first_chart.h"
#include "charts/flight_chart_manager.h"
#include "map/staged_first_chart_test_support.h"
#include "map/world_chart.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "ui/status_bar_progress.h"

namespace {

// A two-fix flight over the rectangle (degrees).
std::unique_ptr<CFlight> Flight(double south, double west, double north, double east) {
  // The two fixes are opposite corners of the rectangle, at 10:00 and 10:10 (36000 and 36600
  // seconds), so they alone set the flight's extent. The analysis comes last, when both are in.
  auto flight = std::make_unique<CFlight>();
  flight->AddFix(std::make_unique<FFlightFix>(flight.get(), FGeoPoint(south, west), 300, FTime::FromSeconds(36000)));
  flight->AddFix(std::make_unique<FFlightFix>(flight.get(), FGeoPoint(north, east), 900, FTime::FromSeconds(36600)));
  flight->AnalyseImport(0, StatusBarProgress());
  return flight;
}

TEST_F(StagedFirstChartTest, AFlightTheFirstChartCannotProjectGetsTheWorldChart) {
  ASSERT_TRUE(document.LoadData());
  FFlightChartManager* manager = document.GetChartManager();
  ASSERT_TRUE(manager);
  // The order matters as well as the count: the first chart stands at 0, ahead of the world chart
  // at 1.
  ASSERT_EQ(manager->GetChartList().GetCount(), 3);
  EXPECT_EQ(manager->GetChartList().GetAt(0)->GetName(), first_chart::kName);
  EXPECT_EQ(manager->GetChartList().GetAt(1)->GetName(), world_chart::kName);
  // Rows run south, west, north, east, so -44.6 stands before -43.5. Just the first row expects
  // the first chart.
  struct Case {
    const char* where;
    double south, west, north, east;
    const char* chart;
  } cases[] = {
      {"Lasham to Salisbury", 51.0, -1.8, 51.2, -1.0, first_chart::kName},
      {"Omarama, New Zealand", -44.6, 169.6, -43.5, 170.4, world_chart::kName},
      {"the Alps, Switzerland and Slovenia", 45.8, 7.0, 46.6, 14.5, world_chart::kName},
      {"the Black Forest", 47.6, 7.7, 48.8, 8.6, world_chart::kName},
      {"Bhir, India", 32.0, 76.6, 32.4, 77.1, world_chart::kName},
      {"the Scilly Isles to Cornwall, beyond the first chart", 49.9, -7.0, 50.5, -4.8, world_chart::kName},
      {"the Yukon", 60.0, -140.0, 62.0, -136.0, world_chart::kName},
  };
  for (const Case& c : cases) {
    // The cases share one manager, so each choice starts from the chart the case before left
    // current: the second row must move off the first chart that the first row selected.
    auto flight = Flight(c.south, c.west, c.north, c.east);
    EXPECT_TRUE(manager->SelectChartForFlight(flight.get())) << c.where;
    ASSERT_TRUE(manager->GetCurrentChart()) << c.where;
    EXPECT_EQ(manager->GetCurrentChart()->GetName(), c.chart) << c.where;
  }
  // rfind from position 0 can match at the start alone, so this asks that each box begin with
  // W0721. No boxes at all passes too.
  for (const std::string& box : TakeBoxes()) EXPECT_EQ(box.rfind("W0721", 0), 0u) << box;
}

}  // namespace
