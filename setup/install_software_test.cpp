// Installing the software from a medium folder into an installation folder, both the test's
// own: the program files (kept executable), the old program kept under a suffix, the first
// logbook and the sample flights; and a failed copy that leaves the old program in place.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/profile_map.h"
#include "platform/sys/file.h"
#include "platform/sys/file_ownership.h"
#include "platform/sys/paths.h"
#include "platform/sys/recent_file_list.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/dialog.h"
#include "setup/logbook_name_dialog.h"
#include "setup/setup_app.h"
#include "setup/setup_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::ShownMessageBoxes;

// Every test starts from a filled medium folder, an installation folder holding only an empty
// Fltdata, and an application that has read setup.txt and has the software and one chart chosen. A
// test then changes files on either side, scripts the logbook page and runs InstallSoftware().
class InstallSoftware : public platform::testing::ProgramFolderTest {
 protected:
  void SetUp() override {
    // The name and version make up the component text "Skorvelan 2.3" chosen below, so the two
    // must change together.
    Medium("setup.txt", "SETUP,INSTALL\nSOFTWARE,Skorvelan,2.3\n");
    Medium("profile.ini", "[PATHS]\nImport=/import\n");
    // Each text holds its file's own name, so a check tells new from old and also one file from
    // another.
    for (const char* name : kProgramFiles) Medium(name, std::string("new ") + name);
    // A file written through a stream gets no execute bits, so they are set here for the test that
    // expects them after the copy.
    std::filesystem::permissions(programFolder.File("skorvelan"), static_cast<std::filesystem::perms>(0755));
    fs::create_directory(programFolder.File("Fltdata"));
    Medium("Fltdata/logbook.lbk", "empty logbook");
    Medium("Fltdata/a.fli", "flight a");
    // The upper-case extension shows that flights are found whatever the case of their ending.
    Medium("Fltdata/b.FLI", "flight b");
    Medium("Fltdata/sample.igc", "AXXX sample\r\n");
    // ChooseInstallFolder() makes this sub-folder in a real run; these tests skip that step.
    fs::create_directory(Installed("Fltdata"));
    app = std::make_unique<FSetupApp>();
    ASSERT_TRUE(app->OnInit(""));
    ASSERT_TRUE(app->ReadSetupText());
    // The trailing slash is the form in which ChooseInstallFolder() leaves the folder.
    app->SetInstallFolder((install.Path() + "/").c_str());
    // The software goes in first: tests that want charts alone drop it with RemoveHead().
    app->GetChosenComponents().AddTail("Skorvelan 2.3");
    app->GetChosenComponents().AddTail("Alps");
    // Boxes from the start-up are dropped, so later checks see only those of the installation.
    platform::testing::ForgetShownMessageBoxes();
  }
  // Binary mode keeps "\r\n" as written, and the temporary stream closes before the method
  // returns, so the file is complete for the next step.
  void Medium(const std::string& name, const std::string& text) {
    std::ofstream(programFolder.File(name), std::ios::binary | std::ios::trunc) << text;
  }
  std::string Installed(const std::string& name) const { return install.Path() + "/" + name; }
  // The logbook page gets the name; the copy dialogs run by themselves.
  static void NameTheLogbook(const char* name) {
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
    // The pointer itself is captured, so the text must outlive the dialog; callers pass string
    // literals.
    platform::testing::WhenNextDialogStarts([name](HWND page) {
      // Only the page with the name field gets a name and an OK.
      if (::GetDlgItem(page, FLogbookNameDialog::kNameId)) {
        ::SetDlgItemText(page, FLogbookNameDialog::kNameId, name);
        ::SendMessage(page, WM_COMMAND, IDOK, 0);
      }
      // After an accepted name the page has already ended with IDOK; this result counts only when
      // OK was refused.
      return IDCANCEL;
    });
  }
  // Counts the temporary copies directly in the installation folder; the search does not go down
  // into Fltdata.
  int LeftoverCopies() const {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(install.Path()))
      if (entry.path().string().find(".setup-new") != std::string::npos) ++n;
    return n;
  }

  // Declared before app, so the application object is destroyed first.
  platform::testing::TemporaryFolder install;
  std::unique_ptr<FSetupApp> app;
};

TEST_F(InstallSoftware, CopiesTheProgramAndCreatesTheFirstLogbook) {
  NameTheLogbook("Pilot");
  ASSERT_TRUE(app->InstallSoftware());
  // Asked after the software's entry has left the list, so the answer cannot come from the list.
  EXPECT_TRUE(app->IsSoftwareChosen());
  const FStringList& charts = app->GetChosenComponents();
  // The list began as "Skorvelan 2.3", "Alps"; the installation takes out the first, and the
  // charts stay for a later step.
  ASSERT_EQ(charts.GetCount(), 1);
  EXPECT_EQ(charts.GetAt(0), CString("Alps"));
  for (const char* name : kProgramFiles) EXPECT_EQ(ReadFileBytes(Installed(name)), std::string("new ") + name);
  EXPECT_EQ(std::filesystem::status(Installed("skorvelan")).permissions() & std::filesystem::perms::all,
            static_cast<std::filesystem::perms>(0755)) << "the program stays executable";
  EXPECT_EQ(LeftoverCopies(), 0);

  // The medium's logbook.lbk arrives under the typed name with its content unchanged.
  EXPECT_EQ(ReadFileBytes(Installed("Fltdata/Pilot.lbk")), "empty logbook");
  EXPECT_EQ(ReadFileBytes(Installed("Fltdata/a.fli")), "flight a");
  EXPECT_EQ(ReadFileBytes(Installed("Fltdata/b.FLI")), "flight b");
  EXPECT_EQ(ReadFileBytes(Installed("Fltdata/sample.igc")), "AXXX sample\r\n") << "an IGC sample flight";
  FProfileMap profile;
  ASSERT_TRUE(profile.Load(Installed("profile.ini").c_str(), FALSE));
  EXPECT_EQ(profile.GetString("PATHS", "Logbook", ""), CString(Installed("Fltdata/Pilot.lbk").c_str()));
  EXPECT_EQ(profile.GetString("PATHS", "Import", ""), CString("/import"));
  EXPECT_EQ(FSetupApp::GetRememberedInstallFolder(), CString((install.Path() + "/").c_str())) << "for a plug-in setup";
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(InstallSoftware, TheMediumsModeBitsStayOnTheMedium) {
  // As an archive unpacked as it was packed, or a stick mounted for everyone, may give them.
  using std::filesystem::perms;
  const struct {
    const char* name;
    // The leading octal digit adds set-uid (4), set-gid (2) and sticky (1): 06777 is both set-id
    // bits with full access for everyone.
    perms medium;
    bool executable;  // installed with a new executable's mode, else a new file's
  } files[] = {{"skorvelan", perms(04755), true},       {"libvldown.so", perms(0777), true},
               {"control.bin", perms(06777), true},     {"readme.txt", perms(0666), false},
               {"skorvelan.html", perms(01666), false}, {"Fltdata/a.fli", perms(0666), false}};
  for (const auto& file : files) std::filesystem::permissions(programFolder.File(file.name), file.medium);
  NameTheLogbook("Pilot");
  ASSERT_TRUE(app->InstallSoftware());
  for (const auto& file : files) {
    // perms::mask keeps the three special bits, which perms::all would cut off before the
    // comparison.
    const perms installed = std::filesystem::status(Installed(file.name)).permissions() & perms::mask;
    EXPECT_EQ(installed, perms(platform::NewFileMode(file.executable))) << file.name;
    // Checked apart from the line above, so a special bit coming from NewFileMode() itself would
    // fail too.
    EXPECT_EQ(installed & (perms::set_uid | perms::set_gid | perms::sticky_bit), perms::none) << file.name;
  }
}

TEST_F(InstallSoftware, AReinstallationKeepsTheOldProgramUnderASuffix) {
  std::ofstream(Installed("skorvelan")) << "old program";
  std::ofstream(Installed("skorvelan.html")) << "old help";
  NameTheLogbook("Pilot");
  ASSERT_TRUE(app->InstallSoftware());
  // The suffix goes before the extension: "skorvelan.html" becomes "skorvelan old.html", while a
  // name without one just gets it at the end.
  EXPECT_EQ(ReadFileBytes(Installed("skorvelan old")), "old program");
  EXPECT_EQ(ReadFileBytes(Installed("skorvelan old.html")), "old help");
  EXPECT_EQ(ReadFileBytes(Installed("skorvelan")), "new skorvelan");
}

TEST_F(InstallSoftware, AFailedCopyLeavesTheOldProgramInPlace) {
  std::ofstream(Installed("skorvelan")) << "old program";
  std::ofstream(Installed("skorvelan.html")) << "old help";
  std::ofstream(Installed("control.bin")) << "old control";
  // With one program file gone from the medium the copy cannot be completed, and the three old
  // files must survive untouched.
  fs::remove(programFolder.File("readme.txt"));
  NameTheLogbook("Pilot");
  EXPECT_FALSE(app->InstallSoftware());
  EXPECT_EQ(ReadFileBytes(Installed("skorvelan")), "old program");
  EXPECT_EQ(ReadFileBytes(Installed("skorvelan.html")), "old help");
  EXPECT_EQ(ReadFileBytes(Installed("control.bin")), "old control");
  // The folder is not remembered after a failure, so a plug-in setup finds none.
  EXPECT_EQ(FSetupApp::GetRememberedInstallFolder(), CString());
  EXPECT_FALSE(fs::exists(Installed("skorvelan old")));
  EXPECT_EQ(LeftoverCopies(), 0);
  EXPECT_FALSE(fs::exists(Installed("Fltdata/Pilot.lbk"))) << "no logbook after a failed installation";
  ASSERT_FALSE(ShownMessageBoxes().empty());
  // rfind with position 0 is a starts-with test: it looks for the number at the very beginning
  // only.
  EXPECT_EQ(ShownMessageBoxes()[0].text.rfind("E0301", 0), 0u);
}

// The failure comes while new files are taking the old ones' places, later than in the test above,
// so files already replaced have to be restored.
TEST_F(InstallSoftware, AFileThatCannotBeReplacedPutsEveryOldFileBack) {
  for (const char* name : kProgramFiles) std::ofstream(Installed(name)) << "old " << name;
  NameTheLogbook("Pilot");
  {
    // Held open, the fourth file cannot be renamed over: three new files are in place by then.
    platform::CFile held;
    // The inner block ends the life of held, and so closes the file, before the checks below read
    // it.
    ASSERT_TRUE(held.Open(Installed("readme.txt").c_str(), platform::CFile::modeRead | platform::CFile::typeBinary));
    EXPECT_FALSE(app->InstallSoftware());
  }
  for (const char* name : kProgramFiles) EXPECT_EQ(ReadFileBytes(Installed(name)), std::string("old ") + name);
  EXPECT_FALSE(fs::exists(Installed("skorvelan old")));
  EXPECT_EQ(LeftoverCopies(), 0);
  // LeftoverCopies() counts only ".setup-new"; the set-aside old files carry another mark and need
  // their own search.
  for (const auto& entry : fs::directory_iterator(install.Path()))
    EXPECT_EQ(entry.path().string().find(".setup-saved"), std::string::npos) << entry.path();
  EXPECT_FALSE(fs::exists(Installed("Fltdata/Pilot.lbk")));
}

TEST_F(InstallSoftware, OnlyChartsChosenInstallsNoSoftware) {
  app->GetChosenComponents().RemoveHead();
  // Succeeds with no logbook page scripted, as nothing is copied for charts alone.
  ASSERT_TRUE(app->InstallSoftware());
  EXPECT_FALSE(app->IsSoftwareChosen());
  EXPECT_FALSE(fs::exists(Installed("skorvelan")));
  EXPECT_FALSE(fs::exists(Installed("profile.ini")));
  // The profile is merged only for the software, so the pointer stays null.
  EXPECT_EQ(app->GetInstalledProfile(), nullptr);
}

TEST_F(InstallSoftware, WithoutALogbookNameTheSampleFlightsStillCome) {
  NameTheLogbook("");  // the page refuses an empty name; the harness then cancels it
  // Leaving the logbook page without a name does not fail the installation.
  ASSERT_TRUE(app->InstallSoftware());
  // The medium's own logbook name must not turn up in place of the missing one.
  EXPECT_FALSE(fs::exists(Installed("Fltdata/logbook.lbk")));
  EXPECT_EQ(ReadFileBytes(Installed("Fltdata/a.fli")), "flight a");
  FProfileMap profile;
  ASSERT_TRUE(profile.Load(Installed("profile.ini").c_str(), FALSE));
  EXPECT_EQ(profile.GetString("PATHS", "Logbook", ""), CString());
}

TEST_F(InstallSoftware, TheImportPathsAndTheChartArePresetOnlyWhereEmpty) {
  // The main program's own recent-file list, entry 1 its latest file.
  platform::CRecentFileList recent("HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan", 4);
  recent.Add("/home/pilot/Flights/older.igc");
  // Added last, so it becomes entry 1, the one the Flight path is taken from.
  recent.Add("/home/pilot/Flights/latest.igc");
  ASSERT_TRUE(recent.WriteList());
  // The preferred chart stands second, so picking simply the first section would fail the check.
  std::ofstream(Installed("charts.ini")) << "[Alps]\nDefinition = a\n\n[GB & Ireland]\nDefinition = b\n";
  NameTheLogbook("Pilot");
  ASSERT_TRUE(app->InstallSoftware());
  // Runs after InstallSoftware(), since it fills gaps in the profile that step installed.
  app->SetImportPaths();
  FProfileMap profile;
  ASSERT_TRUE(profile.Load(Installed("profile.ini").c_str(), FALSE));
  EXPECT_EQ(profile.GetString("PATHS", "Flight", ""), CString("/home/pilot/Flights/latest.igc"));
  EXPECT_EQ(profile.GetString("PATHS", "Import", ""), CString("/import")) << "the shipped value stays";
  EXPECT_EQ(profile.GetString("CHART", "Selection", ""), CString("GB & Ireland"));

  // Without the preferred chart the first one is selected; values the user has stay.
  std::ofstream(Installed("profile.ini"), std::ios::trunc) << "[PATHS]\nFlight = /mine.igc\nImport =\n";
  // "Zulu" comes first in the file but last in the alphabet: the order of the file decides.
  std::ofstream(Installed("charts.ini"), std::ios::trunc) << "[Zulu]\nDefinition = z\n\n[Alps]\nDefinition = a\n";
  // A new object stands for a second run of Setup, with nothing left in memory from the first.
  auto again = std::make_unique<FSetupApp>();
  ASSERT_TRUE(again->OnInit(""));
  ASSERT_TRUE(again->ReadSetupText());
  again->SetInstallFolder((install.Path() + "/").c_str());
  again->GetChosenComponents().AddTail("Skorvelan 2.3");
  // Pilot.lbk exists from the first run and the logbook page refuses an existing name, so another
  // is needed.
  NameTheLogbook("Second");
  ASSERT_TRUE(again->InstallSoftware());
  again->SetImportPaths();
  ASSERT_TRUE(profile.Load(Installed("profile.ini").c_str(), FALSE));
  // The recent-file list still names latest.igc, yet the user's own value wins.
  EXPECT_EQ(profile.GetString("PATHS", "Flight", ""), CString("/mine.igc"));
  // The key is there though empty, so the merge does not put the shipped "/import" in; the home
  // folder then fills it.
  EXPECT_EQ(profile.GetString("PATHS", "Import", ""), CString((platform::GetHomeFolder() + "/").GetString()))
      << "an empty value becomes the home folder";
  EXPECT_EQ(profile.GetString("CHART", "Selection", ""), CString("Zulu"));
}

TEST_F(InstallSoftware, WithoutTheSoftwareNoImportPathIsWritten) {
  app->GetChosenComponents().RemoveHead();
  std::ofstream(Installed("profile.ini")) << "[PATHS]\nImport =\n";
  ASSERT_TRUE(app->InstallSoftware());
  app->SetImportPaths();
  // Compared byte for byte: even a rewrite with the same values in another layout would fail.
  EXPECT_EQ(ReadFileBytes(Installed("profile.ini")), "[PATHS]\nImport =\n");
}

}  // namespace
