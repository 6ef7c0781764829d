// Installing a chart from a medium folder into an installation folder, both the test's own: the
// chart's folders and definition keys, its reference files through the reference page, the
// NOTAM files, the "Default" chart's data; a re-installation keeps the user's keys.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/profile_map.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/run_tool.h"
#include "platform/testing/temporary_folder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "setup/copy_reference_data.h"
#include "setup/setup_app.h"
#include "setup/setup_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::ShownMessageBoxes;

// "Definition" and "WaypointInspect" are the keys the medium decides; "Colour" stands for the
// others, which only fill gaps. The tests tell the two rules apart by these keys.
constexpr char kMediumCharts[] =
    "[Zulu]\nDefinition = Zulu,2,(0,0),(0,0),300000,200000,100000,100000,3072,3072\nWaypointInspect = on\n"
    "Colour = red\n\n[Default]\nDefinition =\nColour = grey\n\n";

// The inherited programFolder plays the medium and install the installation. Each test adds what
// it needs to either side before calling InstallCharts.
class InstallCharts : public platform::testing::ProgramFolderTest {
 protected:
  // The medium has to be complete before OnInit and ReadSetupText run. Message boxes are forgotten
  // last, so a test counts only those its own installation shows.
  void SetUp() override {
    Medium("setup.txt", "SETUP,INSTALL\nSOFTWARE,Skorvelan,2.3\n");
    Medium("charts.ini", kMediumCharts);
    Medium("Zulu/Refdata/a.wpt", "waypoints a");
    Medium("Zulu/Refdata/b.lyr", "layer b new");
    Medium("Zulu/Refdata/notam download script.txt", "script");
    // Gives the medium a Tiles folder without the backdrop layer. Installing Zulu therefore ends
    // in the warning, and no tile page opens that a test would have to answer.
    Medium("Zulu/Tiles/readme.txt", "no backdrop here");
    Medium("Default/Refdata/empty.wpt", "empty waypoints");
    Medium("Default/Refdata/empty.tsk", "empty tasks");
    app = std::make_unique<FSetupApp>();
    ASSERT_TRUE(app->OnInit(""));
    ASSERT_TRUE(app->ReadSetupText());
    app->SetInstallFolder((install.Path() + "/").c_str());
    fs::create_directory(InstalledPath("Charts"));  // as the folder step makes it
    app->GetChosenComponents().AddTail("Zulu");
    platform::testing::ForgetShownMessageBoxes();
  }
  void Medium(const std::string& name, const std::string& text) { Write(programFolder.File(name), text); }
  void Installed(const std::string& name, const std::string& text) { Write(InstalledPath(name), text); }
  // Makes the parent folders as needed and replaces an existing file. Binary mode keeps the bytes
  // exact for the comparisons with ReadFileBytes.
  static void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  std::string InstalledPath(const std::string& name) const { return install.Path() + "/" + name; }
  CString InstalledKey(const char* section, const char* key) const {
    FProfileMap charts;
    charts.Load(InstalledPath("charts.ini").c_str(), FALSE);
    return charts.GetString(section, key, "<none>");
  }
  // The reference page's two lists as it opens; then Next.
  void PressNextOnTheReferencePage() {
    // Must be called before InstallCharts, which opens the page and waits for it. Each message box
    // is answered with OK.
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
    platform::testing::WhenNextDialogStarts([this](HWND page) {
      if (auto* dialog = dynamic_cast<FCopyReferenceData*>(CWnd::FromHandle(page))) {
        // Taken before Next is pressed, because the copy unticks the boxes and fills both lists
        // anew.
        installedShown = dialog->GetInstalledNames();
        checkedShown = dialog->GetCheckedNames();
      }
      // A picture of the page is saved only when this environment variable names a folder.
      if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
        platform::testing::SaveWindowPng(page, std::string(folder) + "/setup_reference_data.png");
      darkInLists = 0;
      for (int id : {FCopyReferenceData::kAvailableId, FCopyReferenceData::kInstalledId}) {
        const auto shot = platform::testing::SnapshotWindow(::GetDlgItem(page, id));
        // Counts a pixel as dark when its three channels add up to less than 200: (60,60,60) gives
        // 180 and counts, (70,70,70) gives 210 and does not. White and light grey backgrounds stay
        // out of the sum.
        for (COLORREF c : shot.pixels) darkInLists += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
      }
      ::SendMessage(page, WM_COMMAND, MAKEWPARAM(FCopyReferenceData::kNextId, BN_CLICKED), 0);
      return IDOK;
    });
  }

  platform::testing::TemporaryFolder install;
  std::unique_ptr<FSetupApp> app;
  FStringList installedShown;
  FStringList checkedShown;
  int darkInLists = 0;  // the text and check marks drawn in both lists
};

// A first installation into an empty folder, so every key and file found afterwards came from the
// medium or was made by the setup.
TEST_F(InstallCharts, AChartComesWithItsFoldersKeysAndReferenceFiles) {
  PressNextOnTheReferencePage();
  ASSERT_TRUE(app->InstallCharts());
  EXPECT_TRUE(fs::is_directory(InstalledPath("Charts/Zulu/Tiles")));
  EXPECT_EQ(InstalledKey("Zulu", "Definition"), CString("Zulu,2,(0,0),(0,0),300000,200000,100000,100000,3072,3072"));
  EXPECT_EQ(InstalledKey("Zulu", "WaypointInspect"), CString("on"));
  EXPECT_EQ(InstalledKey("Zulu", "Colour"), CString("red"));
  EXPECT_EQ(ReadFileBytes(InstalledPath("Charts/Zulu/Refdata/a.wpt")), "waypoints a");
  // The medium has no a.tsk; the reference page creates it because a.wpt has no store yet.
  EXPECT_TRUE(fs::exists(InstalledPath("Charts/Zulu/Refdata/a.tsk"))) << "a waypoint file gets its task store";
  // This file comes by the separate NOTAM copy, as the page does not offer it.
  EXPECT_EQ(ReadFileBytes(InstalledPath("Charts/Zulu/Refdata/notam download script.txt")), "script");
  // The two are a.wpt and b.lyr. The NOTAM script lies in the same folder but is hidden from the
  // list.
  EXPECT_EQ(checkedShown.GetCount(), 2) << "both offered files are new";
  EXPECT_GT(darkInLists, 40) << "the offered files are drawn";

  EXPECT_EQ(ReadFileBytes(InstalledPath("Charts/Default/Refdata/empty.wpt")), "empty waypoints");
  EXPECT_EQ(ReadFileBytes(InstalledPath("Charts/Default/Refdata/empty.tsk")), "empty tasks");
  // The setting is a full path that depends on the temporary folder, so only the file name is
  // looked for.
  EXPECT_NE(InstalledKey("Default", "Waypoints").Find("empty.wpt"), -1);
  EXPECT_EQ(InstalledKey("Default", "Colour"), CString("grey"));
  // No backdrop layer on the medium: no tile page, and a message names the file it lacks.
  const auto boxes = ShownMessageBoxes();
  // Checked first because back() on an empty vector is undefined.
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "W2202  Warning - the installation medium lacks '" + programFolder.Path() +
                                   "/Zulu/Tiles/backdrop Z230b.lyr'\nThe chart 'Zulu' has no map tiles");
  // A backdrop missing from the medium is noted as a data error, not as unfinished tiles, so only
  // the second of these texts may appear.
  EXPECT_EQ(app->GetCompletionText().Find("Making of map tiles was not completed"), -1);
  EXPECT_NE(app->GetCompletionText().Find("non-fatal data errors"), -1);
}

TEST_F(InstallCharts, AReinstallationKeepsTheUsersKeysAndOffersOnlyNewFiles) {
  // "Colour" differs from the medium's value and must survive, while the other two Zulu keys must
  // be replaced. Default has its own "Waypoints" but no "Colour", so that one key is filled in.
  Installed("charts.ini",
            "[Zulu]\nDefinition = old\nWaypointInspect = off\nColour = blue\n\n[Default]\nWaypoints = /mine.wpt\n\n");
  // The medium offers b.lyr with other contents, which shows whether it was overwritten; c.csv is
  // known only to the installation.
  Installed("Charts/Zulu/Refdata/b.lyr", "layer b old");
  Installed("Charts/Zulu/Refdata/c.csv", "c");
  Installed("Charts/Default/Refdata/empty.wpt", "mine");
  // A copy of the state before, for the comparison after the installation.
  fs::copy_file(InstalledPath("charts.ini"), InstalledPath("before.ini"));
  PressNextOnTheReferencePage();
  ASSERT_TRUE(app->InstallCharts());
  // Read again by Python's configparser: of the keys that were there, only the two the medium
  // decides changed, and none went.
  std::vector<std::string> changed;
  // Lines starting with "added " are dropped, since new keys such as Zulu's "Waypoints" are
  // expected. A removed key would remain in the list and fail the comparison.
  for (const std::string& line :
       platform::testing::RunToolLines("python3 '" SKORVELAN_SOURCE_DIR "/tools/chart-definitions-diff' '" +
                                       InstalledPath("before.ini") + "' '" + InstalledPath("charts.ini") + "'"))
    if (line.rfind("added ", 0) != 0) changed.push_back(line);
  EXPECT_EQ(changed, (std::vector<std::string>{
                         "changed [Zulu] Definition: 'old' -> 'Zulu,2,(0,0),(0,0),300000,200000,100000,100000,3072,3072'",
                         "changed [Zulu] WaypointInspect: 'off' -> 'on'"}));
  EXPECT_EQ(InstalledKey("Zulu", "WaypointInspect"), CString("on")) << "the medium decides";
  EXPECT_EQ(InstalledKey("Zulu", "Colour"), CString("blue")) << "the user's value stays";
  // A value starting with "/" would be refused if it came from the medium, but a key the
  // installation already has is not examined.
  EXPECT_EQ(InstalledKey("Default", "Waypoints"), CString("/mine.wpt"));
  EXPECT_EQ(ReadFileBytes(InstalledPath("Charts/Default/Refdata/empty.wpt")), "mine");

  ASSERT_EQ(installedShown.GetCount(), 2);
  EXPECT_EQ(std::as_const(installedShown).GetAt(0), CString("b.lyr")) << "offered and installed first";
  EXPECT_EQ(std::as_const(installedShown).GetAt(1), CString("c.csv"));
  // The page offers b.lyr and a.wpt, and only a.wpt is new.
  ASSERT_EQ(checkedShown.GetCount(), 1) << "an installed file is offered unticked";
  EXPECT_EQ(std::as_const(checkedShown).GetAt(0), CString("a.wpt"));
  // The layer was not ticked, so the copy never touched it.
  EXPECT_EQ(ReadFileBytes(InstalledPath("Charts/Zulu/Refdata/b.lyr")), "layer b old");
}

TEST_F(InstallCharts, TheUsersTaskTemplatesMoveIntoTheNewWaypointFilesStore) {
  // The only store in the folder before the copy, hence the newest. Its name differs from a.tsk,
  // which is what makes the page carry it over.
  Installed("Charts/Zulu/Refdata/Old.tsk", "templates");
  PressNextOnTheReferencePage();
  ASSERT_TRUE(app->InstallCharts());
  // The page first creates a.tsk as a new store and then replaces it with the user's, so its bytes
  // must be exactly those of Old.tsk.
  EXPECT_EQ(ReadFileBytes(InstalledPath("Charts/Zulu/Refdata/a.tsk")), "templates");
  // Then the medium's missing backdrop is named (W2202).
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  // The message about the templates comes first, as the reference page runs before the backdrop is
  // looked for.
  EXPECT_EQ(ShownMessageBoxes()[0].text, "I2745  Your task templates have been copied from:\n'" +
                                             InstalledPath("Charts/Zulu/Refdata/Old.tsk") +
                                             "'\n\ninto your new templates at:\n'" +
                                             InstalledPath("Charts/Zulu/Refdata/a.tsk") + "'");
}

// Covers two separate guards: a chart whose folder climbs out is refused as a whole, while a chart
// with a plain folder loses only the values that point outside.
TEST_F(InstallCharts, AMediumCannotPlaceAChartOrItsFilesOutsideTheInstallation) {
  platform::testing::TemporaryFolder elsewhere;
  std::string climb;
  // Thirty steps up are meant to reach the root from any likely depth, as ".." at the root stays
  // there. The leading "/" of the temporary path is then cut off, so the whole is a relative path
  // into the other folder.
  for (int level = 0; level < 30; ++level) climb += "../";
  climb += elsewhere.Path().substr(1) + "/planted";
  // Four keys try one form each: a leading "/", a climb by "..", a leading "~" and a drive letter
  // with backslashes. The last two must pass: a relative path, and a value whose colon is not
  // followed by a slash.
  Medium("charts.ini", "[Zulu]\nDefinition = Zulu,2,(0,0),(0,0),300000,200000,100000,100000,3072,3072\n"
                       "NOTAMExport = /home/other/.bashrc\nWaypointMerge = ../../x.txt\nAirspaceSource = ~/y.txt\n"
                       "WaypointExport = c:\\Users\\x.cup\nNOTAMSource = notams/today.txt\nNOTAMXCategories = Q:FA,W:MD\n\n"
                       "[Climb]\nDefinition = " + climb + ",2,(0,0),(0,0),300000,200000,100000,100000,3072,3072\n\n");
  app->GetChosenComponents().AddTail("Climb");
  PressNextOnTheReferencePage();
  ASSERT_TRUE(app->InstallCharts());

  EXPECT_FALSE(fs::exists(elsewhere.Path() + "/planted"));
  // The refusal comes before the folders and keys are made, so not even the definition reaches the
  // installation.
  EXPECT_EQ(InstalledKey("Climb", "Definition"), CString("<none>"));
  std::vector<std::string> texts;
  for (const auto& box : ShownMessageBoxes()) texts.push_back(box.text);
  ASSERT_FALSE(texts.empty());
  // The first box, because the medium's definitions are loaded before any chart is installed.
  EXPECT_EQ(texts[0], "E0812  Chart definition error - chart 'Climb' names the folder '" + climb +
                          "'\nA chart's folder is one plain name inside the Charts folder: the chart is not used");
  // "Climb" has a section, so InstallChart leaves it before Select and the user does not also get
  // the message for an unknown chart.
  for (const std::string& text : texts) EXPECT_EQ(text.rfind("E0450", 0), std::string::npos) << text;
  // The chart's own keys come, but none that names a place outside.
  EXPECT_EQ(InstalledKey("Zulu", "NOTAMSource"), CString("notams/today.txt"));
  EXPECT_EQ(InstalledKey("Zulu", "NOTAMXCategories"), CString("Q:FA,W:MD"));
  for (const char* key : {"NOTAMExport", "WaypointMerge", "AirspaceSource", "WaypointExport"})
    EXPECT_EQ(InstalledKey("Zulu", key), CString("<none>")) << key;
  EXPECT_NE(app->GetCompletionText().Find("non-fatal data errors"), -1);
}

// "Nowhere" has no section on the medium, so it is not taken for a refused chart and goes on to
// Select, which shows E0450. No reference page opens, so only message boxes need an answer.
TEST_F(InstallCharts, AnUnknownChartIsSkippedWithE0450) {
  app->GetChosenComponents().RemoveAll();
  app->GetChosenComponents().AddTail("Nowhere");
  platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
  ASSERT_TRUE(app->InstallCharts());
  // Exactly one box: the chart is left before the backdrop is looked for, so no warning about
  // tiles follows.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text.rfind("E0450", 0), 0u);
  EXPECT_FALSE(fs::exists(InstalledPath("Charts/Nowhere")));
  // The "Default" chart is installed even though the only chosen chart failed.
  EXPECT_TRUE(fs::exists(InstalledPath("Charts/Default/Refdata/empty.wpt")));
}

}  // namespace
