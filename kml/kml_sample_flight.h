#pragma once
// A real flight for the KML tests: 0asljd01.igc in a Mercator chart (it lies far outside the
// fixture's British grid), analysed as an import, with its thermal analysis, in a document
// that holds a task. A test file that includes it names SKORVELAN_SOURCE_DIR.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/igc_test_fixes.h"
#include "flight/fix_cursor.h"
#include "kml/kml_flight_test_support.h"
#include "geo/waypoint.h"
#include "tasks/current_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace kml_testing {

class KmlSampleFlight : public KmlFlightContent {
 protected:
  void SetUp() override {
    KmlFlightContent::SetUp();
    const std::filesystem::path igc = std::filesystem::path(SKORVELAN_SOURCE_DIR "/import/testdata/real/0asljd01.igc");
    if (!std::filesystem::exists(igc)) FAIL() << "no sample IGC file at " << igc;
    document.chart = &mercator;
    document.task = std::make_unique<FTask>(FALSE, 1);
    app_.SetDefaultDocument(&document);
    flight = std::make_unique<CFlight>(dir_.File("0asljd01.igc").c_str());
    fixes = ReadIgcFixes(igc);
    ASSERT_GT(fixes.size(), 4000u);
    for (const IgcFix& fix : fixes) {
      const FGeoPoint position(fix.latitude, fix.longitude);
      auto made = std::make_unique<FFlightFix>(flight.get(), position, fix.altitude, FTime::FromSeconds(fix.seconds));
      made->SetGridPoint(document.GeoToGrid(position));
      flight->AddFix(std::move(made));
    }
    flight->AnalyseImport(0, StatusBarProgress());
    flight->AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());
    ASSERT_TRUE(flight->GetTrackAnalysis());
  }
  void TearDown() override {
    app_.SetDefaultDocument(nullptr);
    KmlFlightContent::TearDown();
  }

  // A task through the fixes at these shares of the flying range (per thousand), named with
  // texts that need escaping, and the flight's performance against it.
  void AddTask(std::initializer_list<DWORD> perThousand) {
    const FFlightRange range = flight->GetFlightRange();
    const DWORD span = range.GetHigh() - range.GetLow();
    for (const DWORD share : perThousand) {
      const DWORD at = range.GetLow() + span * share / 1000;
      const FFixCursor fix(flight.get(), static_cast<LONG>(at));
      ASSERT_TRUE(document.task->AppendPoint(FWaypoint(fix.GetGeoPoint(), document.GeoToGrid(fix.GetGeoPoint()),
                                                       "T" + std::to_string(at),
                                                       "Fix <" + std::to_string(at) + "> & co")));
    }
    flight->AnalysePerformance(GetCurrentTask(), 0, StatusBarProgress());
  }

  ChartOfProjection mercator{2};
  TaskDocument document;
  std::unique_ptr<CFlight> flight;
  std::vector<IgcFix> fixes;
};

}  // namespace kml_testing
