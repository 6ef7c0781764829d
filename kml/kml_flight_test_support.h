#pragma once
// The flight content writers' tests: an application with a chart document and a flight of ten
// fixes, and a document holding a task. A test file that includes it names SKORVELAN_SOURCE_DIR,
// where the reader lives, so that it is given the definition.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/flight_summary.h"
#include "analysis/track_analysis.h"
#include "app/oro_application.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/dictionary.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_test_support.h"
#include "platform/testing/harness.h"
#include "platform/testing/temporary_folder.h"
#include "tasks/current_task.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace kml_testing {

using Lines = std::vector<std::string>;

// A document with a task, as the flight document holds one.
class TaskDocument : public ChartDocument, public FTaskHolder {
 public:
  FTask* GetCurrentTask() const override { return task.get(); }
  std::unique_ptr<FTask> task;
};

// What the program hands a flight's export from the active document: its chart's projection,
// its task and its colours.
inline FKMLFlightSources ActiveSources() {
  const ROroDocument* map = GetActiveMapDocument();
  const FChart* chart = map ? map->GetCurrentChart() : nullptr;
  return {chart ? chart->GetProjection() : nullptr, GetCurrentTask(), map};
}

class KmlFlightContent : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.OnInit("");
    platform::testing::ResetHarness();
    ASSERT_TRUE(app_.BuildProjections());
    app_.SetDictionary(std::make_unique<FDictionary>());
    kml_testing::UseProfile(app_, dir_.File("profile.ini"), "");
    document_.chart = &chart_;
    app_.SetDefaultDocument(&document_);
    // Ten fixes 100 m apart going east, 10 s apart from 10:00, climbing 10 m a fix from 500 m.
    flight_ = std::make_unique<CFlight>();
    const FGridPoint origin = document_.GeoToGrid(FGeoPoint(51.5, -1.0));
    for (int i = 0; i < 10; ++i) {
      auto fix = std::make_unique<FFlightFix>(flight_.get(), document_.GridToGeo(origin + FGridPoint(100.0 * i, 0), 1),
                                              500 + 10 * i, FTime::FromSeconds(36000 + 10 * i));
      fix->SetGridPoint(origin + FGridPoint(100.0 * i, 0));
      ASSERT_TRUE(flight_->AddFix(std::move(fix)).stored) << i;
    }
    ASSERT_EQ(flight_->CountRecords(), 10);
    flight_->ComputeBounds();
    flight_->GetSummary()->SetFlyingRange(1, 10);
  }
  void TearDown() override { app_.SetDefaultDocument(nullptr); }
  void Analyse() {
    auto analysis = std::make_unique<FTrackAnalysis>(FFlightRange(1, 10, flight_.get()));
    analysis->Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress());
    flight_->SetTrackAnalysis(std::move(analysis));
  }
  Lines Write(const std::function<void(FTextFile*)>& write) {
    kml_testing::WriteDocument(path_, write);
    parsed_ = kml_testing::ParsedElements(SKORVELAN_SOURCE_DIR, path_);
    EXPECT_NE(parsed_.at(0).rfind("error", 0), 0u) << parsed_.at(0);
    return kml_testing::FileLines(path_);
  }

  ROroApplication app_{"Skorvelan"};
  platform::testing::TemporaryFolder dir_;
  ChartDocument document_;
  ChartOfProjection chart_{0};
  std::unique_ptr<CFlight> flight_;
  std::string path_ = dir_.File("flight.kml");
  Lines parsed_;
};

}  // namespace kml_testing
