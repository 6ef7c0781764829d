#pragma once
// For tests: the flight document reading its charts through the map's backdrop model, as at
// start-up, and the first chart staged into the test's program folder as make run stages it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/skorvelan_doc.h"
#include "charts/chart_backdrop.h"
#include "charts/chart_test_support.h"
#include "map/backdrop.h"
#include "platform/sys/paths.h"
#include "platform/testing/temporary_folder.h"

// A document whose tables the chart's maker and loader fill.
class FirstChartTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    // The harness went back to the executable's folder; the document's charts are the test's.
    platform::SetProgramFolder(programFolder.Path().c_str());
    // Charts read their backdrops through the map's backdrop model, as at start-up.
    factory = SetChartBackdropFactory(nullptr);
    InstallChartBackdropFactory();
    app.StartGdiPlus();
    document.m_bAutoDelete = FALSE;
    ASSERT_TRUE(document.OnNewDocument());
    app.SetDefaultDocument(&document);
  }
  void TearDown() override {
    app.SetDefaultDocument(nullptr);
    app.ShutdownGdiPlus();
    SetChartBackdropFactory(factory);
  }

  FSkorvelanDoc document;
  FChartBackdropFactory factory = nullptr;
};

// Staged as make run stages it, into the program folder of the test.
class StagedFirstChartTest : public FirstChartTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::create_directories(build.File("app")));
    std::ofstream(build.File("app/skorvelan")) << "program";
    ASSERT_EQ(Stage(), 0);
    FirstChartTest::SetUp();
    ASSERT_TRUE(app.StartLog(programFolder.File("log.txt").c_str()));
  }

  int Stage() const {
    const std::string command =
        "'" SKORVELAN_SOURCE_DIR "/tools/stage' '" + build.Path() + "' '" + programFolder.Path() + "'";
    return std::system(command.c_str());
  }

  platform::testing::TemporaryFolder build;
};

