#pragma once
// The transit tests: zones of the chart airspace and flights of grid fixes, with the flying
// range the flight summary would find, or set by the test.
#include <memory>
#include <string>
#include <vector>

#include "airspace/airspace_test_support.h"
#include "airspace/flight_transits.h"
#include "airspace/test_airspace.h"
#include "airspace/transit_analysis.h"
#include "airspace/transit_result.h"
#include "analysis/flight_summary.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "ui/status_bar_progress.h"

class TransitTest : public ChartAirspaceTest {
 protected:
  void TearDown() override {
    flight_.reset();
    ChartAirspaceTest::TearDown();
  }
  // A flight of one fix a second at the points and altitudes (metres), flown from the first
  // fix to the last.
  CFlight& Fly(const std::vector<FGridPoint>& points, const std::vector<double>& altitudes = {}) {
    flight_ = std::make_unique<CFlight>(programFolder.File("flights/club flight.fli").c_str());
    for (size_t k = 0; k < points.size(); ++k) {
      auto fix = std::make_unique<FFlightFix>(flight_.get(), FGeoPoint(52, -1), altitudes.empty() ? 500 : altitudes[k],
                                              FTime::FromSeconds(36000 + static_cast<LONG>(k)));
      fix->SetGridPoint(points[k]);
      flight_->AddFix(std::move(fix));
    }
    flight_->SetImportSource(programFolder.File("club flight.igc").c_str());
    flight_->AnalyseImport(0, StatusBarProgress());
    SetFlyingRange(1, static_cast<LONG>(points.size()));
    return *flight_;
  }
  void SetFlyingRange(LONG takeOff, LONG landing) { flight_->GetSummary()->SetFlyingRange(takeOff, landing); }
  // Fixes along y = 500 from x = 0, a fix each step metres.
  static std::vector<FGridPoint> Line(int count, double step) {
    std::vector<FGridPoint> points;
    for (int k = 0; k < count; ++k) points.emplace_back(k * step, 500);
    return points;
  }
  FTransitAnalysis& Analyse() {
    MakeTransitAnalysis(*flight_);
    return *TransitAnalysisOf(*flight_);
  }
  // Each transit as "title first-last" (fix numbers).
  static std::vector<std::string> Runs(const FTransitAnalysis& analysis) {
    std::vector<std::string> runs;
    for (int k = 0; k < analysis.GetTransitCount(); ++k) {
      const FTransitResult* transit = analysis.GetTransitAt(k);
      const FAirspaceEntity* zone = transit->GetZone();
      runs.push_back((zone ? zone->GetTitle().str() : std::string("?")) + " " +
                     std::to_string(transit->GetFixRange().GetLow()) + "-" +
                     std::to_string(transit->GetFixRange().GetHigh()));
    }
    return runs;
  }

  std::unique_ptr<CFlight> flight_;
};
