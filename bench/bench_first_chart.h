#pragma once
// A headless program's document on the first chart (Southern England), read from the
// repository's data files copied into a program folder, for the waypoint layer's benchmarks.
#include <filesystem>
#include <memory>
#include <string>

#include "app/oro_application.h"
#include "app/skorvelan_doc.h"
#include "bench/bench_map_drawn.h"
#include "bench/bench_national_waypoints.h"
#include "charts/flight_chart_manager.h"
#include "map/backdrop.h"
#include "platform/sys/paths.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "platform/win/message_box.h"
#include "shell/skorvelan_dictionary.h"

class BenchFirstChart {
  static bool Prepared() {
    platform::testing::EnsureHeadlessApplication();
    platform::testing::InstallModalScript();
    return true;
  }
  bool prepared_ = Prepared();
  const platform::testing::TemporaryProgramFolder& folder_;
  ROroApplication app_{"Skorvelan"};

 public:
  // The folder filled with the files of data (the repository's data folder).
  BenchFirstChart(const std::filesystem::path& data, const platform::testing::TemporaryProgramFolder& folder)
      : folder_(folder) {
    BenchCopyData(data, folder.Path());
    app_.OnInit("");
    app_.BuildProjections();
    platform::testing::ResetHarness();
    platform::SetProgramFolder(folder.Path().c_str());
    InstallChartBackdropFactory();
    app_.StartGdiPlus();
    app_.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
    document.m_bAutoDelete = FALSE;
    document.OnNewDocument();
    app_.SetDefaultDocument(&document);
    loaded_ = document.LoadData() && document.GetCurrentChart();
  }
  ~BenchFirstChart() {
    app_.SetDefaultDocument(nullptr);
    app_.ShutdownGdiPlus();
  }
  BenchFirstChart(const BenchFirstChart&) = delete;
  BenchFirstChart& operator=(const BenchFirstChart&) = delete;

  // The chart's waypoints made of a generated table of the count.
  bool UseWaypoints(int count) {
    const std::string path = folder_.File("national" + std::to_string(count) + ".wpt");
    if (!loaded_ || !WriteNationalWaypoints(path, count)) return false;
    FFlightChartManager* manager = document.GetChartManager();
    if (!manager || !manager->WriteChartString("Waypoints", path.c_str())) return false;
    manager->LoadWaypoints();
    return document.GetChartWaypoints() != nullptr;
  }

  FSkorvelanDoc document;

 private:
  bool loaded_ = false;
};
