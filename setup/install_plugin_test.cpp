// A plug-in setup over real media in the test's folders: an installation holding the first
// chart with its topographic tiles (the project's own, from data/), and a plug-in medium with a
// "photo" tile set of that chart and its "backdrop.lyr". The setup runs in-process, every box
// and page answered as a person would.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/chart_tile_manager.h"
#include "app/oro_application.h"
#include "charts/oro_tile.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/run_tool.h"
#include "platform/testing/temporary_folder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/dialog.h"
#include "platform/win/message_box.h"
#include "setup/plugin_photomap_dialog.h"
#include "setup/setup_app.h"
#include "setup/setup_messages.h"
#include "setup/setup_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::ShownMessageBoxes;

// The macro must expand to a string literal, since the path is joined to it by literal
// concatenation.
const fs::path kData = SKORVELAN_SOURCE_DIR "/data";
constexpr char kChart[] = "Southern England";
// The last box of a run in which InstallPlugin returns FALSE, whatever the reason.
constexpr char kCancelled[] = "W2201  Warning - Setup has been cancelled prematurely and is incomplete.";

std::string ItemText(HWND item) {
  char text[256] = {};
  ::GetWindowText(item, text, sizeof text);
  return text;
}

// Two folders play the two sides: programFolder is the medium the setup runs from, install is the
// earlier installation it adds to. SetUp lays out both, a test spoils one detail if it needs to,
// Run drives the setup, and the test then compares the boxes shown and the files copied.
class InstallPlugin : public platform::testing::ProgramFolderTest {
 protected:
  void SetUp() override {
    // The installation: its chart definitions and the chart's topographic tiles.
    Copy(kData / "charts.ini", Installed("charts.ini"));
    fs::create_directories(Installed("Charts/SEngland/Tiles"));
    for (const auto& entry : fs::directory_iterator(kData / "Charts/SEngland/Tiles"))
      if (entry.path().extension() == ".zkv") {
        Copy(entry.path(), Installed("Charts/SEngland/Tiles/" + entry.path().filename().string()));
        const std::string name = entry.path().stem().string();
        // "-briefing" is nine characters, so the cell's name is the stem without its last nine.
        // The size test leaves out a stem that is nothing but the suffix.
        if (name.size() > 9 && name.substr(name.size() - 9) == "-briefing") cells.push_back(name.substr(0, name.size() - 9));
      }
    // A directory is listed in no fixed order; sorting makes cells[i] the same cell on each run.
    std::sort(cells.begin(), cells.end());
    // The medium takes cells 0 to 9, so fewer than ten would index past the end below.
    ASSERT_GE(cells.size(), 10u);
    // The medium: ten cells of the chart as photo tiles (the briefing tiles stand for photos).
    std::ofstream(programFolder.File("profile.ini")) << "[PATHS]\n";
    // Binary mode keeps the "\r\n" line ends as written. InstallPlugin reads field 1 of CHART as
    // the chart's name and field 2 as the tile set, which must match the "-photo" ending of the
    // medium's tiles.
    std::ofstream(programFolder.File("setup.txt"), std::ios::binary)
        << "SETUP,PLUG-IN,photo\r\nSOFTWARE,Skorvelan,2.3\r\nCHART," << kChart << ",photo\r\n";
    // The section name must equal the CHART field, because InstallPlugin selects the chart by that
    // name on the medium and in the installation alike.
    std::ofstream(programFolder.File("charts.ini")) << "[" << kChart << "]\nDefinition = "
                                                    << "SEngland,0,(100000,0),(0,0),600000,300000,100000,100000,1024,1024\n";
    fs::create_directories(programFolder.File("SEngland/Tiles"));
    Copy(kData / "Charts/SEngland/Tiles/backdrop Z230b.lyr", programFolder.File("SEngland/Tiles/backdrop.lyr"));
    for (size_t i = 0; i < 10; ++i)
      Copy(kData / "Charts/SEngland/Tiles" / (cells[i] + "-briefing.zkv"), MediumTile(i));
    // Done last, so the setup finds this installation through the same remembered value a real one
    // would leave.
    Remember(install.Path());
    platform::testing::ForgetShownMessageBoxes();
  }
  // The remembered folder is stored outside the test's own folders, so it is emptied here or a
  // later test would start from a folder of this one.
  void TearDown() override { Remember(""); }

  static void Copy(const fs::path& from, const std::string& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  }
  std::string Installed(const std::string& name) const { return install.Path() + "/" + name; }
  std::string MediumTile(size_t i) const { return programFolder.File("SEngland/Tiles/" + cells[i] + "-photo.zkv"); }
  std::string InstalledPhoto(size_t i) const { return Installed("Charts/SEngland/Tiles/" + cells[i] + "-photo.zkv"); }
  // The folder an installation remembers for a later plug-in setup.
  static void Remember(const std::string& folder) {
    // Goes through FSetupApp itself, so the value is written under the very key and name that
    // GetRememberedInstallFolder reads.
    FSetupApp setup;
    setup.SetInstallFolder(folder.c_str());
    ASSERT_TRUE(setup.RememberInstallFolder());
  }

  // Runs the setup: the welcome page passed, the questions answered in turn (Yes after the
  // last answer given), the plug-in page (when it opens) handed to the action, then OK.
  void Run(std::vector<int> answers, const std::function<void(HWND)>& onPage = nullptr) {
    // Held by a shared pointer because the handler outlives this statement and may be copied; its
    // copies then advance one common count.
    auto asked = std::make_shared<size_t>(0);
    platform::testing::AnswerMessageBoxesWith([answers, asked](const platform::testing::ShownMessageBox& box) {
      // The low four bits of a box's style hold its button set. A box that is not Yes/No is
      // answered OK and uses up no answer.
      if ((box.buttons & 0xF) != MB_YESNO) return static_cast<int>(IDOK);
      return *asked < answers.size() ? answers[(*asked)++] : static_cast<int>(IDYES);
    });
    // The two handlers are taken in the order they are given: the welcome page first, then the
    // plug-in page. If the setup stops before the plug-in page, the second does not run and
    // pageShown stays false.
    platform::testing::WhenNextDialogStarts([](HWND) { return IDOK; });  // welcome
    platform::testing::WhenNextDialogStarts([this, onPage](HWND page) {
      pageShown = true;
      if (onPage) onPage(page);
      ::SendMessage(page, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return IDCANCEL;
    });
    auto setup = std::make_unique<FSetupApp>();
    // FALSE is expected from a completed setup and a cancelled one alike, so the tests tell them
    // apart by the boxes shown.
    EXPECT_FALSE(setup->InitInstance());
    setup->ExitInstance();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // The '/' after the path is the one PluginInstallFolder adds to a folder remembered without it.
  std::string Confirmation() const {
    return "Q2110  Setup will install 'Skorvelan 2.3' into '" + install.Path() + "/'\n\nDo you want to continue?";
  }

  platform::testing::TemporaryFolder install;
  // Names of the installed cells without style or extension, sorted; the medium holds photo tiles
  // of the first ten.
  std::vector<std::string> cells;
  bool pageShown = false;
};

TEST_F(InstallPlugin, NoToTheConfirmationEndsTheSetupAsCancelled) {
  // The only question reached is the confirmation, which comes before InstallPlugin looks at any
  // chart definitions.
  Run({IDNO});
  EXPECT_EQ(Texts(), (std::vector<std::string>{Confirmation(), kCancelled}));
  EXPECT_FALSE(pageShown);
}

TEST_F(InstallPlugin, ATileWithoutItsTopographicTileIsCountedAmongTheMediumsTiles) {
  // Both styles have to go, because HasBaseTile is content with either. Cell 3 is one of the ten
  // on the medium, so the count is 1 of 10.
  for (const char* style : {"-track.zkv", "-briefing.zkv"}) fs::remove(Installed("Charts/SEngland/Tiles/" + cells[3] + style));
  // Yes passes the confirmation, No declines to go on without the prerequisite.
  Run({IDYES, IDNO});
  EXPECT_EQ(Texts(), (std::vector<std::string>{Confirmation(),
                                               "W2111  Warning - you do not have all prerequisites\n1 topographic tile (of 10) is not "
                                               "installed\n\nDo you want to continue?",
                                               kCancelled}));
  EXPECT_FALSE(pageShown);
}

TEST_F(InstallPlugin, AnInstallationWithoutChartDefinitionsIsRefusedWithW2112) {
  // The confirmation is still asked, as the definitions are looked for only after a Yes.
  fs::remove(Installed("charts.ini"));
  Run({});
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         Confirmation(), "W2112  Warning - Setup cannot find the essential prerequisite '" + Installed("charts.ini") + "'",
                         kCancelled}));
}

TEST_F(InstallPlugin, AnInstallationWithoutTheChartIsRefusedWithW2112) {
  // The file exists, so the first check passes; it is the missing section that is refused, and the
  // box names the chart instead of a path.
  std::ofstream(Installed("charts.ini"), std::ios::trunc) << "[Default]\nDefinition =\n";
  Run({});
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         Confirmation(), std::string("W2112  Warning - Setup cannot find the essential prerequisite '") + kChart + "'",
                         kCancelled}));
}

TEST_F(InstallPlugin, WithoutAnEarlierInstallationTheHomeFoldersSkorvelanIsProposed) {
  // An empty remembered folder counts as none and brings up the proposal. Answering No keeps the
  // run from going any further with the real home folder.
  Remember("");
  Run({IDNO});
  // Stops here if no box was shown, since the next line reads the first one.
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts()[0], "Q2110  Setup will install 'Skorvelan 2.3' into '" + std::string(std::getenv("HOME")) +
                            "/Skorvelan/'\n\nDo you want to continue?");
}

TEST_F(InstallPlugin, CopyAllPutsThePhotoTilesWhereTheMainProgramLoadsThem) {
  // Filled in while the page is open and checked after Run, because the page and its controls are
  // gone by then.
  bool readyAfterIdle = false, copyDisabled = false, okDefault = false, pickedAlone = false;
  std::string freeLabel, installedSize;
  Run({}, [&](HWND page) {
    // The cast proves that the window is the plug-in page's own object; a failed ASSERT in here
    // leaves only this lambda, not the test.
    auto* dialog = dynamic_cast<FPluginPhotomapDialog*>(CWnd::FromHandle(page));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ItemText(::GetDlgItem(page, FPluginPhotomapDialog::kInstalledSizeId)), "0");
    ::SendMessage(page, WM_DIALOG_IDLE, 0, 0);
    // The idle message is sent by hand just above, and the page is expected to be ready once it
    // has been handled.
    readyAfterIdle = dialog->IsReady();
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, FPluginPhotomapDialog::kCopyId))) << "nothing picked";
    // A pick of one cell copies that cell's tile alone.
    const FChart* chart = dialog->GetMediumWindow()->GetChart();
    ASSERT_TRUE(chart);
    for (int column = 0; column < chart->GetColumnCount(); ++column)
      for (int row = 0; row < chart->GetRowCount(); ++row)
        if (chart->GetTileGridName(column, row, CString()) == CString(cells[1].c_str())) {
          FGridRect cell = chart->GetTileRect(column, row);
          // The pick is made a little larger than the cell, yet the check below wants the tiles of
          // cells 0 and 2 left uncopied.
          cell.Inflate(10, 10);
          dialog->CopyTiles(cell);
        }
    pickedAlone = fs::exists(InstalledPhoto(1)) && !fs::exists(InstalledPhoto(0)) && !fs::exists(InstalledPhoto(2));
    ::SendMessage(page, WM_COMMAND, MAKEWPARAM(FPluginPhotomapDialog::kCopyAllId, BN_CLICKED), 0);
    // With everything copied there is nothing left to pick, so Copy is disabled and OK takes over
    // as the default button.
    copyDisabled = !::IsWindowEnabled(::GetDlgItem(page, FPluginPhotomapDialog::kCopyId));
    // DM_GETDEFID returns the button's id in the low word and a flag in the high word; the mask
    // drops the flag.
    okDefault = (::SendMessage(page, DM_GETDEFID, 0, 0) & 0xFFFF) == IDOK;
    freeLabel = ItemText(::GetDlgItem(page, FPluginPhotomapDialog::kFreeLabelId));
    installedSize = ItemText(::GetDlgItem(page, FPluginPhotomapDialog::kInstalledSizeId));
    // Saves a picture of the page only when the environment variable names a folder; otherwise the
    // test writes none.
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(page, std::string(folder) + "/setup_plugin_page.png");
  });
  EXPECT_TRUE(pageShown);
  EXPECT_TRUE(readyAfterIdle);
  EXPECT_TRUE(pickedAlone);
  EXPECT_TRUE(copyDisabled);
  EXPECT_TRUE(okDefault);
  EXPECT_EQ(freeLabel.rfind("Free on /", 0), 0u) << freeLabel;
  unsigned long long bytes = 0;
  for (size_t i = 0; i < 10; ++i) bytes += fs::file_size(MediumTile(i));
  // The page shows whole megabytes rounded to nearest: adding half of 0x100000 first makes
  // 1,500,000 bytes 1 and 1,600,000 bytes 2.
  EXPECT_EQ(installedSize, std::to_string((bytes + 0x80000) / 0x100000)) << bytes;
  // Exactly two boxes: no question about missing base tiles and no note of data errors.
  EXPECT_EQ(Texts(), (std::vector<std::string>{Confirmation(), "I2200  Setup has completed this plug-in of Skorvelan 2.3\n\nYou can now run Skorvelan"}));
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(ReadFileBytes(InstalledPhoto(i)), ReadFileBytes(MediumTile(i))) << cells[i];

  // The main program's tile reader takes them as the cells' photo tiles.
  ROroApplication reader("Skorvelan");
  ASSERT_TRUE(reader.OnInit(""));
  ASSERT_TRUE(reader.BuildProjections());
  FChartManager manager(Installed("charts.ini").c_str(), Installed("Charts").c_str(), "Charts");
  ASSERT_TRUE(manager.Load());
  ASSERT_TRUE(manager.Select(kChart, FALSE));
  FChart* chart = manager.GetCurrentChart();
  ASSERT_TRUE(chart);
  // The tiles are built with an empty tile set here, unlike in the setup, and the photos are then
  // reached through the tiles they belong to.
  chart->GetTileManager()->BuildTiles(CString());
  chart->GetTileManager()->LoadTiles(CString());
  int photos = 0;
  for (const ROroTile* tile : chart->GetTileManager()->GetTiles())
    if (const ROroTile* photo = tile->GetPhotoTile()) {
      ++photos;
      // An image count above zero shows that the copied file was actually read, not merely found
      // by name.
      EXPECT_GT(photo->GetImageCount(), 0) << photo->GetFilePath().GetString();
      EXPECT_TRUE(tile->GetTrackTile()) << "the topographic tiles stay";
    }
  // One photo for each of the ten tiles on the medium; cells without one are passed over above.
  EXPECT_EQ(photos, 10);
}

// The failure shows up through HasCopyErrors, which InstallPlugin turns into SetDataErrors while
// still returning TRUE, so the setup completes with a note instead of being cancelled.
TEST_F(InstallPlugin, AFailedTileCopyEndsWithTheDataErrorsNote) {
  // A folder where a tile should go: its copy cannot be renamed into place.
  fs::create_directory(InstalledPhoto(2));
  Run({}, [](HWND page) {
    ::SendMessage(page, WM_DIALOG_IDLE, 0, 0);
    ::SendMessage(page, WM_COMMAND, MAKEWPARAM(FPluginPhotomapDialog::kCopyAllId, BN_CLICKED), 0);
  });
  ASSERT_FALSE(Texts().empty());
  // Only the last box is compared, so the test does not depend on what is shown while the copy
  // fails.
  EXPECT_EQ(Texts().back(),
            "I2200  Setup has completed this plug-in of Skorvelan 2.3\n\nThere were non-fatal data errors\n\nYou can now run Skorvelan");
  // Cell 3 comes after the blocked cell 2 in name order.
  EXPECT_EQ(ReadFileBytes(InstalledPhoto(3)), ReadFileBytes(MediumTile(3))) << "the other tiles are copied";
}

TEST_F(InstallPlugin, TheMediumTheToolLaysOutAddsAPhotoTileToEveryCell) {
  // The medium as tools/make-medium lays it out, in place of the fixture's.
  fs::remove_all(programFolder.File("SEngland"));
  // Starts as a failure, so a status that is never filled in cannot pass for 0.
  int status = -1;
  // The single quotes keep paths with spaces whole, and "2>&1" adds the tool's error output to the
  // text printed when the status is not 0.
  const std::string made = platform::testing::RunTool(std::string("'" SKORVELAN_SOURCE_DIR "/tools/make-medium' '")
                                                      + SKORVELAN_BUILD_DIR + "' '" + programFolder.Path() + "' --plug-in 2>&1",
                                                      &status);
  ASSERT_EQ(status, 0) << made;
  EXPECT_TRUE(fs::exists(programFolder.File("SEngland/Tiles/backdrop.lyr")));
  Run({}, [](HWND page) {
    ::SendMessage(page, WM_DIALOG_IDLE, 0, 0);
    ::SendMessage(page, WM_COMMAND, MAKEWPARAM(FPluginPhotomapDialog::kCopyAllId, BN_CLICKED), 0);
  });
  EXPECT_EQ(Texts(), (std::vector<std::string>{Confirmation(), "I2200  Setup has completed this plug-in of Skorvelan 2.3\n\nYou can now run Skorvelan"}))
      << "no tile lacks its base tile";
  // Goes through all the installed cells, not just the ten that SetUp put on the medium.
  for (const std::string& cell : cells) {
    const std::string photo = "SEngland/Tiles/" + cell + "-photo.zkv";
    EXPECT_TRUE(fs::exists(programFolder.File(photo))) << cell;
    EXPECT_EQ(ReadFileBytes(Installed("Charts/" + photo)), ReadFileBytes(programFolder.File(photo))) << cell;
  }
}

}  // namespace
