#pragma once
// The chart airspace the benchmarks read into: a program folder and a document whose chart has
// an empty airspace, as the readers find it.
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "airspace/airspace.h"
#include "airspace/chart_airspace.h"
#include "app/oro_application.h"
#include "app/skorvelan_doc.h"
#include "bench/bench_growth.h"
#include "charts/flight_chart_manager.h"
#include "drawing/layer_file.h"
#include "foundation/import_status.h"
#include "platform/sys/paths.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "shell/skorvelan_dictionary.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

class ChartAirspace {
 public:
  // With chart definitions the program folder is the benchmark's and the named chart current.
  explicit ChartAirspace(const char* definitions = nullptr, const char* chart = nullptr) {
    platform::testing::EnsureHeadlessApplication();
    platform::testing::InstallModalScript();
    app_.OnInit("");
    app_.BuildProjections();
    platform::testing::ResetHarness();
    app_.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    document_.m_bAutoDelete = FALSE;
    app_.SetDefaultDocument(&document_);
    app_.StartLog(folder_.File("log.txt").c_str());
    if (definitions) {
      std::ofstream(folder_.File("Charts.ini"), std::ios::binary) << definitions;
      platform::SetProgramFolder(folder_.Path().c_str());
    }
    manager_ = std::make_unique<FFlightChartManager>(folder_.File("Charts.ini").c_str());
    document_.SetChartManager(manager_.get());
    manager_->Load();
    if (chart) manager_->Select(chart, FALSE);
    const std::string layer = folder_.File("chart.lyr");
    {
      FAirspace empty(layer.c_str());
      FLayerFile file(&empty);
      file.Create();
      file.Close();
    }
    manager_->WriteChartString("AirspaceLayer", layer.c_str());
    loaded_ = manager_->LoadAirspace();
  }
  ~ChartAirspace() {
    document_.SetChartManager(nullptr);
    manager_.reset();
    app_.SetDefaultDocument(nullptr);
  }

  bool IsLoaded() const { return loaded_ && FChartAirspace::AirspaceOf(manager_.get()); }
  FAirspace& Airspace() const { return *FChartAirspace::AirspaceOf(manager_.get()); }
  FFlightChartManager& Manager() const { return *manager_; }
  ROroApplication& App() { return app_; }
  FSkorvelanDoc& Document() { return document_; }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = folder_.File(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Seconds for the airspace's import command on the text written as the named file; below 0
  // when the import failed or left other than the expected count of zones.
  double ImportSeconds(const std::string& name, const std::string& text, int zones) {
    const std::string path = Write(name, text);
    FImportStatus status;
    const auto start = std::chrono::steady_clock::now();
    const int read =
        Airspace().MergeFile(path.c_str(), FAirspace::kOperationImport, status, BoxReportSink(), StatusBarProgress(), nullptr);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return read == 1 && Airspace().GetEntities().GetCount() == zones ? took.count() : -1;
  }

 private:
  platform::testing::TemporaryProgramFolder folder_;
  ROroApplication app_{"Skorvelan"};
  FSkorvelanDoc document_;
  std::unique_ptr<FFlightChartManager> manager_;
  bool loaded_ = false;
};


// The airspace's import of the text make(n) writes, timed at n and 4n (bench_growth.h); the
// import must leave n zones, or one where zonePerItem is false.
template <typename Make>
void ReportImportGrowth(benchmark::State& state, const char* file, Make make, bool zonePerItem) {
  ChartAirspace chart;
  if (!chart.IsLoaded()) {
    state.SkipWithError("no chart airspace");
    return;
  }
  ReportGrowth(state, static_cast<int>(state.range(0)),
               [&](int count) { return chart.ImportSeconds(file, make(count), zonePerItem ? count : 1); });
}
