// The setup program's run inside its start-up, in a medium folder of the test's own: the setup
// text decides the sequence, the welcome page opens on the page stack, and the run ends with
// the completion or the cancellation message.
#include "setup/setup_app.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "app/oro_application.h"
#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/chart_tile_manager.h"
#include "charts/oro_tile.h"
#include "foundation/profile_map.h"
#include "messages/private_messages.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/sys/file_ownership.h"
#include "platform/sys/paths.h"
#include "platform/sys/recent_file_list.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/run_tool.h"
#include "platform/testing/temporary_folder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/dialog.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "platform/win/system_metrics.h"
#include "setup/copy_reference_data.h"
#include "setup/install_path_dialog.h"
#include "setup/make_tiles_dialog.h"
#include "setup/plugin_photomap_dialog.h"
#include "setup/setup_main.h"
#include "setup/setup_messages.h"
#include "setup/string_ids.h"
#include "setup/system_colours.h"
#include "setup/two_cell_chart_test_support.h"

namespace {

using platform::testing::ShownMessageBoxes;

// The steps of the installation proper record their calls and go on as told.
class RecordingSetupApp : public FSetupApp {
 public:
  std::vector<std::string> steps;
  BOOL answer = TRUE;
  BOOL xp = TRUE;

  BOOL ShowWelcome() override {
    steps.push_back("welcome");
    return FSetupApp::ShowWelcome();
  }
  BOOL ChooseInstallFolder() override { return Record("folder"); }
  BOOL SelectComponents() override { return Record("components"); }
  BOOL InstallSoftware() override { return Record("software"); }
  BOOL InstallCharts() override { return Record("charts"); }
  void SetImportPaths() override { Record("import"); }
  BOOL InstallPlugin() override { return Record("plug-in"); }

 protected:
  BOOL IsWindowsXPOrLater() const override { return xp; }

 private:
  BOOL Record(const char* step) {
    steps.push_back(step);
    return answer;
  }
};

class SetupRun : public platform::testing::ProgramFolderTest {
 protected:
  // A medium carries the shipped profile, which the library start reads.
  void SetUp() override {
    std::ofstream(programFolder.File("profile.ini")) << "[PATHS]\n";
    platform::testing::ForgetShownMessageBoxes();
  }
  void TearDown() override { Stop(); }

  void WriteSetupText(const std::string& text) {
    std::ofstream(programFolder.File("setup.txt"), std::ios::binary | std::ios::trunc) << text;
  }
  // Runs the setup; the welcome page is answered with the code.
  BOOL Run(int welcomeAnswer = IDOK) {
    platform::testing::WhenNextDialogStarts([this, welcomeAnswer](HWND page) {
      welcomeShown = true;
      FSetupMain* main = app->GetSetupMain();
      topPage = main ? main->SendMessage(WM_GET_TOP_DIALOG, 0, 0) == reinterpret_cast<LRESULT>(page) : false;
      return welcomeAnswer;
    });
    app = std::make_unique<RecordingSetupApp>();
    return app->InitInstance();
  }
  // As the framework ends the run: the setup's own exit closes its main window.
  void Stop() {
    if (!app) return;
    app->ExitInstance();
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    app.reset();
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  std::unique_ptr<RecordingSetupApp> app;
  bool welcomeShown = false;
  bool topPage = false;
};

const char kCancelled[] = "W2201  Warning - Setup has been cancelled prematurely and is incomplete.";

TEST_F(SetupRun, AMediumWithoutSetupTextEndsAtOnceAsCancelled) {
  EXPECT_FALSE(Run());
  EXPECT_TRUE(app->steps.empty());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kCancelled});
  EXPECT_EQ(app->GetSetupType(), 0);
  // The main window stood maximised behind it all.
  ASSERT_NE(app->GetSetupMain(), nullptr);
  EXPECT_TRUE(::IsZoomed(app->GetSetupMain()->m_hWnd));
}

TEST_F(SetupRun, CancelOnTheWelcomePageEndsAsCancelledWithNothingInstalled) {
  WriteSetupText("SETUP,INSTALL\nSOFTWARE,Skorvelan,2.3\n");
  EXPECT_FALSE(Run(IDCANCEL));
  EXPECT_TRUE(welcomeShown);
  EXPECT_TRUE(topPage) << "the page is the head of the main window's page stack";
  EXPECT_EQ(app->GetSetupMain()->GetPageCount(), 0);
  EXPECT_EQ(app->steps, std::vector<std::string>{"welcome"});
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kCancelled});
}

TEST_F(SetupRun, AnInstallRunsItsStepsInOrderAndCompletes) {
  WriteSetupText("SETUP,INSTALL\nSOFTWARE,Skorvelan,2.3\n");
  Run();
  EXPECT_EQ(app->steps, (std::vector<std::string>{"welcome", "folder", "components", "software", "charts", "import"}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"I2200  Setup has completed this install of Skorvelan 2.3\n\nYou can now run Skorvelan"});
}

TEST_F(SetupRun, APlugInRunsOnlyItsOwnStepWithoutTheWindowsCheck) {
  WriteSetupText("SETUP,PLUG-IN,photo,,WINXP\nCHART,Alps,photo\n");
  Run();
  EXPECT_EQ(app->steps, (std::vector<std::string>{"welcome", "plug-in"}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"I2200  Setup has completed this plug-in of Skorvelan 2.3\n\nYou can now run Skorvelan"});
}

TEST_F(SetupRun, AFailedStepEndsTheSequenceAsCancelled) {
  WriteSetupText("SETUP,INSTALL\n");
  app = std::make_unique<RecordingSetupApp>();
  platform::testing::WhenNextDialogStarts([](HWND) { return IDOK; });
  app->answer = FALSE;
  app->InitInstance();
  EXPECT_EQ(app->steps, (std::vector<std::string>{"welcome", "folder"}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kCancelled});
}

TEST_F(SetupRun, TheWindowsPrerequisiteAsksOnAnOlderSystem) {
  WriteSetupText("SETUP,INSTALL,,,WINXP\n");
  app = std::make_unique<RecordingSetupApp>();
  app->xp = FALSE;
  platform::testing::WhenNextDialogStarts([](HWND) { return IDOK; });
  platform::testing::AnswerMessageBoxes({IDNO});
  app->InitInstance();
  EXPECT_EQ(app->steps, std::vector<std::string>{"welcome"});
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"W2111  Warning - you do not have all prerequisites\nWindows XP is not installed\n\nDo you want to continue?", kCancelled}));
}

TEST_F(SetupRun, TheCompletionNotesFollowInTheirOrder) {
  WriteSetupText("SETUP,INSTALL\n");
  app = std::make_unique<RecordingSetupApp>();
  ASSERT_TRUE(app->OnInit(""));
  ASSERT_TRUE(app->ReadSetupText());
  app->SetTilesIncomplete();
  app->SetDataErrors();
  EXPECT_EQ(app->GetCompletionText(),
            CString("install of Skorvelan 2.3\n\nThere were non-fatal data errors\n\nMaking of map tiles was not completed"));
}

TEST_F(SetupRun, TheSetupTextDecidesTheType) {
  const struct {
    const char* text;
    LONG type;
    std::vector<std::string> boxes;
  } cases[] = {
      {"SETUP,INSTALL\n", 3, {}},
      {"SETUP,PLUG-IN,photo,,WINXP\n", 4, {}},
      {"setup,INSTALL\n", 0, {}},  // keys are exact: no SETUP entry, no message
      {"SETUP,install\n", 0, {"E2031  Fatal Error - Setup data is corrupted"}},
      {"SOFTWARE,Skorvelan\nSETUP,PLUG-IN\nSETUP,INSTALL\n", 4, {}},  // the first SETUP decides
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteSetupText(c.text);
    platform::testing::ForgetShownMessageBoxes();
    app = std::make_unique<RecordingSetupApp>();
    ASSERT_TRUE(app->OnInit(""));
    EXPECT_EQ(app->ReadSetupText(), c.type != 0);
    EXPECT_EQ(app->GetSetupType(), c.type);
    EXPECT_EQ(BoxTexts(), c.boxes);
    app.reset();
  }
}

TEST_F(SetupRun, TheSoftwareNameWithAndWithoutItsVersion) {
  const struct {
    const char* text;
    const char* name;
    const char* withVersion;
  } cases[] = {{"SOFTWARE,Skorvelan,2.3\n", "Skorvelan", "Skorvelan 2.3"},
               {"SOFTWARE,Skorvelan\n", "Skorvelan", "Skorvelan"},
               {"SOFTWARE,,2.3\n", "", "2.3"},
               {"SETUP,INSTALL\n", "", ""}};
  for (const auto& c : cases) {
    WriteSetupText(std::string("SETUP,INSTALL\n") + c.text);
    app = std::make_unique<RecordingSetupApp>();
    ASSERT_TRUE(app->OnInit(""));
    ASSERT_TRUE(app->ReadSetupText());
    EXPECT_EQ(app->GetSoftwareName(FALSE), CString(c.name)) << c.text;
    EXPECT_EQ(app->GetSoftwareName(TRUE), CString(c.withVersion)) << c.text;
    app.reset();
  }
}

TEST_F(SetupRun, TheHelpDownloadIsCopiedOverTheHelpFile) {
  WriteSetupText("SETUP,INSTALL\n");
  std::ofstream(programFolder.File("Setup.chd")) << "fresh help";
  std::ofstream(programFolder.File("Setup.chm")) << "old help";
  app = std::make_unique<RecordingSetupApp>();
  ASSERT_TRUE(app->OnInit(""));
  ASSERT_TRUE(app->ReadSetupText());
  std::ifstream help(programFolder.File("Setup.chm"));
  std::string text;
  std::getline(help, text);
  EXPECT_EQ(text, "fresh help");
  EXPECT_EQ(app->GetSetupFolder(), CString((programFolder.Path() + "/").c_str()));
  EXPECT_EQ(app->GetMediumDataFolder(), CString((programFolder.Path() + "/Fltdata").c_str()));
}

TEST_F(SetupRun, WithoutGdiPlusTheRunGoesOnAfterTellingSo) {
  platform::SetGdiplusStartupFails(true);
  Run();
  platform::SetGdiplusStartupFails(false);
  // What cannot be drawn without it reports its own errors between the two.
  const auto boxes = ShownMessageBoxes();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "E0003  Windows GDI+ initialisation failed\nSome graphics functions will not work");
  EXPECT_EQ(boxes[0].helpId, 9240u);
  EXPECT_EQ(boxes.back().text, kCancelled);
  // In the setup's own log: the program's "log.txt" in the same folder is left alone.
  std::ifstream log(programFolder.File("setup-log.txt"));
  std::string all((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(all.find("E0002  Initialisation incomplete"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(programFolder.File("log.txt")));
}

TEST_F(SetupRun, TheSetupsColoursHoldWhileItIsActive) {
  const COLORREF user = GetSysColor(COLOR_ACTIVECAPTION);
  Run();  // no setup text: the run ends at once
  FSetupMain* main = app->GetSetupMain();
  main->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION) & 0xFFFFFF, RGB(0x30, 0x60, 0x60));
  EXPECT_EQ(GetSysColor(COLOR_INACTIVECAPTION), 0x808080u);
  app->Finish(FALSE);
  EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), user);
}

}  // namespace

namespace {

// A whole installation from a medium, every page answered as a person would.
TEST_F(SetupRun, AWholeInstallationFromTheMedium) {
  platform::testing::TemporaryFolder install;
  const std::string folder = install.Path() + "/Skorvelan";
  WriteSetupText("SETUP,INSTALL\nSOFTWARE,Skorvelan,2.3\n");
  std::ofstream(programFolder.File("charts.ini")) << "[Default]\nDefinition=x\n[Alps]\nDefinition=y\n";
  for (const char* name : kProgramFiles) std::ofstream(programFolder.File(name)) << name;
  std::filesystem::create_directory(programFolder.File("Fltdata"));
  std::ofstream(programFolder.File("Fltdata/logbook.lbk")) << "logbook";
  platform::CRecentFileList recent("HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan", 6);
  recent.Add("/home/pilot/Flights/last.igc");
  ASSERT_TRUE(recent.WriteList());
  const auto press = [](HWND page, int id) { ::SendMessage(page, WM_COMMAND, static_cast<WPARAM>(id), 0); };
  platform::testing::WhenNextDialogStarts([&](HWND page) {  // welcome
    press(page, IDOK);
    return IDCANCEL;
  });
  platform::testing::WhenNextDialogStarts([&](HWND page) {  // installation folder
    ::SetDlgItemText(page, FInstallPathDialog::kFolderId, folder.c_str());
    press(page, IDOK);
    return IDCANCEL;
  });
  // Run as root, the folder page is followed by W2203.
  if (platform::RunsAsAdministrator()) platform::testing::WhenNextDialogStarts([](HWND) { return IDOK; });
  platform::testing::WhenNextDialogStarts([&](HWND page) {  // components: the software and Alps
    press(page, IDOK);
    return IDCANCEL;
  });
  platform::testing::WhenNextDialogStarts([&](HWND page) {  // logbook name
    press(page, IDOK);
    return IDCANCEL;
  });
  auto setup = std::make_unique<FSetupApp>();
  EXPECT_FALSE(setup->InitInstance());
  for (const char* name : kProgramFiles) EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
  EXPECT_TRUE(std::filesystem::exists(folder + "/Fltdata/logbook.lbk"));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/Charts"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/charts.ini"));
  FProfileMap profile;
  ASSERT_TRUE(profile.Load((folder + "/profile.ini").c_str(), FALSE));
  EXPECT_EQ(profile.GetString("PATHS", "Flight", ""), CString("/home/pilot/Flights/last.igc"));
  EXPECT_EQ(profile.GetString("PATHS", "Logbook", ""), CString((folder + "/Fltdata/logbook.lbk").c_str()));
  EXPECT_FALSE(profile.GetString("PATHS", "Import", "").IsEmpty());
  // The chart chosen is not installed yet: the completion says so.
  ASSERT_FALSE(ShownMessageBoxes().empty());
  EXPECT_EQ(ShownMessageBoxes().back().text,
            "I2200  Setup has completed this install of Skorvelan 2.3\n\nThere were non-fatal data errors\n\nYou can now run Skorvelan");
  setup->ExitInstance();
}

// The medium "make setup-medium" lays out, from the build: the setup runs through it, every page
// answered as a person would, and installs the program and the first chart with its tiles; a
// plug-in medium then adds a tile set to that installation.
class MadeMedium : public SetupRun {
 protected:
  // The medium is every test's input, laid out before the first of them.
  static void SetUpTestSuite() { MadeOnce(); }

  void SetUp() override {
    SetupRun::SetUp();
    const Medium& medium = MadeOnce();
    ASSERT_EQ(medium.status, 0) << medium.output;
    CopyMedium(medium.folder.File("medium"), programFolder.Path());
  }

  // The tool's medium, laid out once per process: it copies some 700 MB of programs.
  struct Medium {
    platform::testing::TemporaryFolder folder;
    int status = -1;
    std::string output;
  };
  static const Medium& MadeOnce() {
    static Medium medium;
    static const bool made = [] {
      medium.output = platform::testing::RunTool(std::string(SKORVELAN_SOURCE_DIR) + "/tools/make-medium '" + SKORVELAN_BUILD_DIR +
                                                     "' '" + medium.folder.File("medium") + "' 2>&1",
                                                 &medium.status);
      return true;
    }();
    (void)made;
    return medium;
  }
  // A test's own medium: the programs linked where the file system allows it (the setup only
  // reads and copies them), every other file copied, so that what a test changes stays its own.
  // The main program is its first bytes alone, a few copy pieces: copying all 180 MB of the
  // sanitizer build and starting what was copied is SetupMedium's (tests/setup_medium_test.cpp),
  // and the setup copies a file the same way at any length.
  static void CopyMedium(const std::string& from, const std::string& to) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
      const std::filesystem::path target = to / std::filesystem::relative(entry.path(), from);
      if (entry.is_directory()) {
        std::filesystem::create_directories(target);
        continue;
      }
      const std::string name = entry.path().filename().string();
      if (entry.path().parent_path() == from && name == "skorvelan") {
        constexpr std::streamsize kProgramStart = 3 * 32768 + 1000;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string start(static_cast<std::size_t>(kProgramStart), '\0');
        in.read(start.data(), kProgramStart);
        start.resize(static_cast<std::size_t>(in.gcount()));
        std::ofstream(target, std::ios::binary | std::ios::trunc) << start;
        continue;
      }
      std::error_code linked(1, std::generic_category());
      if (entry.path().parent_path() == from && (name == "skorvelan-setup" || name == "libvldown.so")) {
        std::filesystem::remove(target);
        std::filesystem::create_hard_link(entry.path(), target, linked);
      }
      if (linked) std::filesystem::copy_file(entry.path(), target, std::filesystem::copy_options::overwrite_existing);
    }
  }

  // Every page answered for the charts of the medium; each tile page, when the medium has the
  // backdrops, makes the tiles when it opens.
  void InstallInto(const std::string& folder, int charts = 1, bool tiles = true) {
    const auto press = [](HWND page, int id) { ::SendMessage(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
    platform::testing::WhenNextDialogStarts([&](HWND page) {  // welcome
      press(page, IDOK);
      return IDCANCEL;
    });
    platform::testing::WhenNextDialogStarts([&, folder](HWND page) {
      ::SetDlgItemText(page, FInstallPathDialog::kFolderId, folder.c_str());
      press(page, IDOK);
      return IDCANCEL;
    });
    for (int page = 0; page < 2; ++page)  // components (the software and the first chart), logbook name
      platform::testing::WhenNextDialogStarts([&](HWND dialog) {
        press(dialog, IDOK);
        return IDCANCEL;
      });
    // Per chart the reference data, then the map tiles when the medium has the backdrop.
    for (int chart = 0; chart < charts; ++chart) {
      platform::testing::WhenNextDialogStarts([&](HWND dialog) {
        press(dialog, FCopyReferenceData::kNextId);
        return IDOK;
      });
      if (!tiles) continue;
      platform::testing::WhenNextDialogStarts([&](HWND dialog) {
        tilesPageShown = true;
        press(dialog, FMakeTilesDialog::kMakeId);
        press(dialog, FMakeTilesDialog::kNextId);
        return IDCANCEL;
      });
    }
    auto setup = std::make_unique<FSetupApp>();
    EXPECT_FALSE(setup->InitInstance());
    setup->ExitInstance();
  }

  // The medium's chart made anew over two cells of its grid, as the main program makes it in a
  // folder of its own: the run is the same for two cells as for eighteen, at a ninth of the
  // tiles to render. Made once per process, when first used; a test copies its files into its
  // medium.
  struct TwoCellChart {
    platform::testing::TemporaryFolder made;
    bool ok = false;
  };
  static const TwoCellChart& TwoCellChartOnce() {
    static TwoCellChart chart;
    static const bool made = [] {
      const CString folder = platform::GetProgramFolder();
      platform::SetProgramFolder(chart.made.Path().c_str());
      {
        ROroApplication maker("Skorvelan");
        if (maker.OnInit("")) {
          maker.StartGdiPlus();
          FSkorvelanDoc document;
          document.m_bAutoDelete = FALSE;
          chart.ok = document.OnNewDocument();
          if (chart.ok) {
            maker.SetDefaultDocument(&document);
            chart.ok = MakeTwoCellFirstChart(chart.made.Path());
          }
          maker.SetDefaultDocument(nullptr);
          maker.ShutdownGdiPlus();
        }
      }
      platform::SetProgramFolder(folder.GetString());
      return true;
    }();
    (void)made;
    return chart;
  }
  void UseTwoCellChart() {
    const TwoCellChart& chart = TwoCellChartOnce();
    ASSERT_TRUE(chart.ok);
    const auto over = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(chart.made.File("charts.ini"), programFolder.File("charts.ini"), over);
    std::filesystem::copy_file(chart.made.File("Charts/SEngland/Tiles/backdrop Z230b.lyr"),
                               programFolder.File("SEngland/Tiles/backdrop Z230b.lyr"), over);
    platform::testing::ForgetShownMessageBoxes();
  }

  bool tilesPageShown = false;
};

TEST_F(MadeMedium, TheSetupRunsThroughAndInstallsTheFirstChartWithItsTiles) {
  UseTwoCellChart();
  platform::testing::TemporaryFolder install;
  const std::string folder = install.Path() + "/Skorvelan";
  InstallInto(folder);
  for (const char* name : kProgramFiles) EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
  EXPECT_TRUE(std::filesystem::exists(folder + "/Fltdata/logbook.lbk"));
  EXPECT_TRUE(tilesPageShown);
  EXPECT_TRUE(std::filesystem::exists(folder + "/Charts/SEngland/Tiles/W03N04A-track.zkv"));
  FProfileMap charts;
  ASSERT_TRUE(charts.Load((folder + "/charts.ini").c_str(), FALSE));
  EXPECT_EQ(charts.GetString("Southern England", "Definition", ""), kTwoCellDefinition);
  int made = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder + "/Charts/SEngland/Tiles"))
    made += entry.path().extension() == ".zkv" ? 1 : 0;
  EXPECT_EQ(made, 2 * 2) << "track and briefing of every cell";
  ASSERT_FALSE(ShownMessageBoxes().empty());
  const std::string completion = ShownMessageBoxes().back().text;
  EXPECT_EQ(completion.rfind("I2200  Setup has completed this install of Skorvelan 2.3", 0), 0u) << completion;
  EXPECT_EQ(completion.find("Making of map tiles was not completed"), std::string::npos) << completion;
  // The setup's log is its own, on the medium.
  EXPECT_TRUE(std::filesystem::exists(programFolder.File("setup-log.txt")));
  EXPECT_FALSE(std::filesystem::exists(programFolder.File("log.txt")));
  // The run's own settings (the tile page chose its backdrop style) stay out of the shipped
  // profile, so a second run from the medium merges what was shipped and nothing more.
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read(programFolder.File("profile.ini")), read(std::string(SKORVELAN_SOURCE_DIR) + "/data/profile.ini"));
  FProfileMap installedProfile;
  ASSERT_TRUE(installedProfile.Load((folder + "/profile.ini").c_str(), FALSE));
  EXPECT_FALSE(installedProfile.HasSection("MAP LAYER STYLES"));
  EXPECT_EQ(installedProfile.GetString("CHART", "Selection", ""), CString("Southern England"));

  // Then a plug-in medium in the same folder adds a "photo" tile set (the briefing tiles just
  // made stand for photos) to the installation that run remembered.
  std::ofstream(programFolder.File("setup.txt"), std::ios::binary | std::ios::trunc)
      << "SETUP,PLUG-IN,photo\r\nSOFTWARE,Skorvelan,2.3\r\nCHART,Southern England,photo\r\n";
  std::filesystem::copy_file(programFolder.File("SEngland/Tiles/backdrop Z230b.lyr"), programFolder.File("SEngland/Tiles/backdrop.lyr"));
  int offered = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder + "/Charts/SEngland/Tiles")) {
    const std::string name = entry.path().filename().string();
    const size_t suffix = name.find("-briefing.zkv");
    if (suffix == std::string::npos) continue;
    std::filesystem::copy_file(entry.path(), programFolder.File("SEngland/Tiles/" + name.substr(0, suffix) + "-photo.zkv"));
    ++offered;
  }
  ASSERT_GT(offered, 0);
  // The first run's process end left its quit message: the next run starts clean, as a new process would.
  platform::DiscardQueuedMessages();
  platform::testing::ForgetShownMessageBoxes();
  platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox& box) {
    return static_cast<int>((box.buttons & 0xF) == MB_YESNO ? IDYES : IDOK);
  });
  const auto press = [](HWND page, int id) { ::SendMessage(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
  platform::testing::WhenNextDialogStarts([&](HWND page) {  // welcome
    press(page, IDOK);
    return IDCANCEL;
  });
  platform::testing::WhenNextDialogStarts([&](HWND page) {  // the plug-in page: copy all, then OK
    ::SendMessage(page, WM_DIALOG_IDLE, 0, 0);
    press(page, FPluginPhotomapDialog::kCopyAllId);
    press(page, IDOK);
    return IDCANCEL;
  });
  auto plugin = std::make_unique<FSetupApp>();
  EXPECT_FALSE(plugin->InitInstance());
  plugin->ExitInstance();
  ASSERT_FALSE(ShownMessageBoxes().empty());
  EXPECT_EQ(ShownMessageBoxes().back().text, "I2200  Setup has completed this plug-in of Skorvelan 2.3\n\nYou can now run Skorvelan");
  // The main program's tile reader finds them as the cells' photo tiles.
  ROroApplication reader("Skorvelan");
  ASSERT_TRUE(reader.OnInit(""));
  ASSERT_TRUE(reader.BuildProjections());
  FChartManager installed((folder + "/charts.ini").c_str(), (folder + "/Charts").c_str(), "Charts");
  ASSERT_TRUE(installed.Load());
  ASSERT_TRUE(installed.Select("Southern England", FALSE));
  FChartTileManager* tiles = installed.GetCurrentChart()->GetTileManager();
  tiles->BuildTiles(CString());
  tiles->LoadTiles(CString());
  int photos = 0;
  for (const ROroTile* tile : tiles->GetTiles()) photos += tile->GetPhotoTile() && tile->GetTrackTile() ? 1 : 0;
  EXPECT_EQ(photos, offered);
}

TEST_F(MadeMedium, AChartLaidOutAsInAnInstallationIsNamedAsMissing) {
  std::filesystem::create_directory(programFolder.File("Charts"));
  for (const char* folder : {"SEngland", "World"})
    std::filesystem::rename(programFolder.File(folder), programFolder.File(std::string("Charts/") + folder));
  platform::testing::TemporaryFolder install;
  InstallInto(install.Path() + "/Skorvelan", 2, false);  // the medium's two charts
  EXPECT_FALSE(tilesPageShown);
  std::vector<std::string> texts;
  for (const auto& box : ShownMessageBoxes()) texts.push_back(box.text);
  const std::string missing = "W2202  Warning - the installation medium lacks '" + programFolder.Path() +
                              "/SEngland/Tiles/backdrop Z230b.lyr'\nThe chart 'Southern England' has no map tiles";
  EXPECT_NE(std::find(texts.begin(), texts.end(), missing), texts.end()) << ::testing::PrintToString(texts);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().find("Making of map tiles was not completed"), std::string::npos) << texts.back();
}

}  // namespace
