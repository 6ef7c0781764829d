#pragma once
// A flight for the thermals' tests: northward along x = 4 km from y = 400 m to 7.6 km, 37 fixes
// 100 m apart, flown from fix 1, with its results given by hand: launch 1-5, climb 5-15 (middle
// fix 10), glide 15-25, engine 25-37. With a task performance unless told otherwise, so its
// boxes are placed.
#include <memory>
#include <vector>

#include "analysis/flight_summary.h"
#include "analysis/performance.h"
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_result.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "analysis/flight_layer_test_support.h"
#include "foundation/time_of_day.h"
#include "geo/geo_point.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace thermal_testing {

// The results given by hand, into an analysis of a flight of 37 fixes that found none itself.
inline CFlight* AddThermalResults(FThermalAnalysis* analysis, bool performance) {
  CFlight* flight = analysis->GetFlight();
  analysis->ConstructResult(FIndexRange(1, 5), kResultLaunch);
  analysis->ConstructResult(FIndexRange(5, 15), kResultClimb);
  analysis->ConstructResult(FIndexRange(15, 25), kResultGlide);
  analysis->ConstructResult(FIndexRange(25, 37), kResultEngine);
  flight->GetThermalAnalysesList()->AddHeadAlways(analysis);
  flight->GetSummary()->SetFlyingRange(1, 37);
  if (performance) flight->GetPerformanceList()->AddHeadAlways(new FPerformance(flight));
  return flight;
}

// The same results on a track of 37 other points.
inline CFlight* MakeThermalFlightAlong(const std::vector<FGridPoint>& points, bool performance = true) {
  return AddThermalResults(new FThermalAnalysis(flight_layer_testing::MakeFlight(points, false), GetCurrentTask(), BoxReportSink(), StatusBarProgress()), performance);
}

inline CFlight* MakeThermalFlight(bool performance = true) {
  using flight_layer_testing::Line;
  return MakeThermalFlightAlong(Line(FGridPoint(4000, 400), FGridPoint(4000, 7600), 37), performance);
}

// The results on fixes due north from 52 N 1 W, 0.001 degrees of latitude apart: 111.195 m each
// on the sphere of 6371 km, so the straight distances are known by hand. The analysis is made
// before the fixes, so it finds nothing of its own.
inline CFlight* MakeThermalFlightNorthward() {
  auto* flight = new CFlight;
  auto* analysis = new FThermalAnalysis(flight, GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  for (LONG i = 0; i < 37; ++i)
    flight->AddFix(std::make_unique<FFlightFix>(flight, FGeoPoint(52 + 0.001 * i, -1), 500, FTime::FromSeconds(36000 + 10 * i)));
  flight->ComputeBounds();
  return AddThermalResults(analysis, false);
}

// The flight's climb.
inline const FThermalResult* ClimbOf(const CFlight* flight) {
  const auto* analysis = static_cast<const FThermalAnalysis*>(flight->GetThermalAnalysesList()->GetHeadOrNull());
  for (int i = 0; analysis && i < analysis->GetResultCount(); ++i)
    if (analysis->GetResult(i) && analysis->GetResult(i)->GetKind() == kResultClimb) return analysis->GetResult(i);
  return nullptr;
}

}  // namespace thermal_testing
