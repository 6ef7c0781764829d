#pragma once
// For tests: the flight document reading its charts through the map's backdrop model, as at
// start-up, and the first chart staged into the test's program folder as make run stages it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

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
    ASSERT_TRUE(CopyStaged(programFolder.Path()));
    FirstChartTest::SetUp();
    ASSERT_TRUE(app.StartLog(programFolder.File("log.txt").c_str()));
  }

  int Stage() const { return Stage(build.Path(), programFolder.Path()); }

  static int Stage(const std::string& buildFolder, const std::string& stage) {
    const std::string command = "'" SKORVELAN_SOURCE_DIR "/tools/stage' '" + buildFolder + "' '" + stage + "'";
    return std::system(command.c_str());
  }

  // What the stage script makes of an empty folder, made once per process and copied: the script
  // runs a dozen processes and copies the data files each time. The two files that name the
  // staged folder (the logbook's and the reference data's paths) name the copy instead.
  static bool CopyStaged(const std::string& stage) {
    static platform::testing::TemporaryFolder once;
    static const bool staged = [] {
      std::filesystem::create_directories(once.File("build/app"));
      std::ofstream(once.File("build/app/skorvelan")) << "program";
      return Stage(once.File("build"), once.File("stage")) == 0;
    }();
    if (!staged) return false;
    std::error_code failed;
    std::filesystem::copy(once.File("stage"), stage, std::filesystem::copy_options::recursive, failed);
    if (failed) return false;
    for (const char* name : {"profile.ini", "charts.ini"}) {
      const std::string path = stage + "/" + name;
      std::ifstream in(path, std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      in.close();
      const std::string from = once.File("stage");
      for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + stage.size()))
        text.replace(at, from.size(), stage);
      std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    return true;
  }

  platform::testing::TemporaryFolder build;
};

