// The installation steps before the copying, on a medium folder and an installation folder of
// the test's own: the folder made with its two sub-folders, the components offered from the
// medium's chart definitions, and the profile merge that keeps the user's settings.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/profile_map.h"
#include "platform/sys/file_ownership.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/dialog.h"
#include "platform/win/window.h"
#include "setup/component_select_dialog.h"
#include "setup/install_path_dialog.h"
#include "setup/setup_app.h"
#include "setup/setup_test_support.h"

namespace {

using platform::testing::ShownMessageBoxes;

// Each test runs one step by itself. No installation folder is set here, because the first tests
// choose it through the dialog; the others call SetInstallFolder() before their step.
class InstallSteps : public platform::testing::ProgramFolderTest {
 protected:
  void SetUp() override {
    // Flight clashes with the user's value in the merge test, while Import and the MAP section are
    // missing there and have to be added.
    Medium("profile.ini", "[PATHS]\nFlight=/shipped\nImport=/import\n[MAP]\nScale=5\n");
    Medium("setup.txt", "SETUP,INSTALL\nSOFTWARE,Skorvelan,2.3\n");
    app = std::make_unique<FSetupApp>();
    ASSERT_TRUE(app->OnInit(""));
    ASSERT_TRUE(app->ReadSetupText());
    platform::testing::ForgetShownMessageBoxes();
  }
  void Medium(const std::string& name, const std::string& text) {
    std::ofstream(programFolder.File(name), std::ios::binary | std::ios::trunc) << text;
  }
  std::string Installed(const std::string& name) const { return install.Path() + "/" + name; }

  platform::testing::TemporaryFolder install;
  std::unique_ptr<FSetupApp> app;
};

TEST_F(InstallSteps, TheChosenFolderIsMadeWithItsChartAndFlightFolders) {
  // Neither "gliding" nor "Skorvelan" exists yet, so the parent folder has to be made as well.
  const std::string folder = Installed("gliding/Skorvelan");
  platform::testing::WhenNextDialogStarts([folder](HWND page) {
    ::SetDlgItemText(page, FInstallPathDialog::kFolderId, folder.c_str());
    ::SendMessage(::GetDlgItem(page, IDOK), BM_CLICK, 0, 0);
    // The sent click has already ended the page with OK, so this result no longer counts.
    return IDCANCEL;
  });
  ASSERT_TRUE(app->ChooseInstallFolder());
  // The folder was typed without the trailing slash and comes back with it.
  EXPECT_EQ(app->GetInstallFolder(), CString((folder + "/").c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/Charts"));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/Fltdata"));
  EXPECT_EQ(app->GetInstallDataFolder(), CString((folder + "/Fltdata").c_str()));

  platform::testing::WhenNextDialogStarts([](HWND) { return IDCANCEL; });
  // Cancel gives an empty folder name, and the step stops before it makes any folder.
  EXPECT_FALSE(app->ChooseInstallFolder());
}

TEST_F(InstallSteps, AFolderOtherUsersCanWriteToOrAnAdministratorsRunIsWarnedOf) {
  const std::string open = Installed("shared");
  std::filesystem::create_directory(open);
  // As an archive or a stick mounted for everyone leaves it.
  std::filesystem::permissions(open, std::filesystem::perms::all);
  // The chosen folder is new and inside the open one: the warning must come from the parent, since
  // whoever can write there can swap the folder below it.
  const std::string folder = open + "/Skorvelan";
  platform::testing::WhenNextDialogStarts([folder](HWND page) {
    ::SetDlgItemText(page, FInstallPathDialog::kFolderId, folder.c_str());
    ::SendMessage(::GetDlgItem(page, IDOK), BM_CLICK, 0, 0);
    return IDCANCEL;
  });
  // One or two boxes appear depending on who runs the test, so a function answers them rather than
  // a fixed list.
  platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
  ASSERT_TRUE(app->ChooseInstallFolder()) << "warnings only";
  std::vector<std::string> texts;
  for (const auto& box : ShownMessageBoxes()) texts.push_back(box.text);
  std::vector<std::string> expected;
  // WarnOfOtherWriters() asks about the administrator first, so this text has to precede the
  // folder's.
  if (platform::RunsAsAdministrator())
    expected.push_back("W2203  Warning - Setup runs as the system administrator (root)\nThe installed files will be root's. "
                       "Unless Skorvelan is meant for every user of this computer, cancel and run Setup as the pilot.");
  expected.push_back("W2204  Warning - other users can write to '" + folder +
                     "/' or a folder above it\nAny of them could change the installed program. A folder of your own is safer.");
  EXPECT_EQ(texts, expected);
}

TEST_F(InstallSteps, TheComponentsAreTheSoftwareAndTheMediumsCharts) {
  // Of the three sections, Default is taken out before the dialog, which leaves two charts in the
  // order of the file.
  Medium("charts.ini", "[Default]\nDefinition=x\n[GB & Ireland]\nDefinition=y\n[Alps]\nDefinition=z\n");
  app->SetInstallFolder((install.Path() + "/").c_str());
  // The order matters: the program files made in the second pass would still be there for a later
  // one.
  for (bool installed : {false, true}) {
    SCOPED_TRACE(installed);
    if (installed)
      for (const char* name : kProgramFiles) std::ofstream(Installed(name)) << "x";
    platform::testing::WhenNextDialogStarts([installed](HWND page) {
      // The software box is locked, and so stays chosen, until all program files are found in the
      // installation folder.
      EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(page, FComponentSelectDialog::kSoftwareBox)), installed ? TRUE : FALSE)
          << "mandatory while the program is not all there";
      // The chart boxes count up from 122: GB & Ireland, then Alps at 123. A visible 124 would
      // mean that Default had been kept.
      EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, 124)));
      ::SendMessage(::GetDlgItem(page, 123), BM_CLICK, 0, 0);  // Alps out
      ::SendMessage(::GetDlgItem(page, IDOK), BM_CLICK, 0, 0);
      return IDCANCEL;
    });
    ASSERT_TRUE(app->SelectComponents());
    const FStringList& chosen = app->GetChosenComponents();
    // The choice replaces the previous list, so the second pass gives 2 entries again and not 4.
    ASSERT_EQ(chosen.GetCount(), 2);
    EXPECT_EQ(chosen.GetAt(0), CString("Skorvelan 2.3"));
    EXPECT_EQ(chosen.GetAt(1), CString("GB & Ireland"));
  }
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(InstallSteps, AMediumWithoutChartDefinitionsOffersTheSoftwareAlone) {
  app->SetInstallFolder((install.Path() + "/").c_str());
  platform::testing::AnswerMessageBoxes({IDOK});
  platform::testing::WhenNextDialogStarts([](HWND page) {
    // 122 is the first chart box; hidden, it shows that no chart is offered.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, 122)));
    return IDCANCEL;
  });
  // The missing charts.ini does not stop the step: the page still opens, and FALSE comes from the
  // empty choice after Cancel.
  EXPECT_FALSE(app->SelectComponents()) << "Cancel";
  // A single box shows that the load reported the missing file but did not fail; a failed load
  // would add the E0701 warning.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text.rfind("E0700", 0), 0u);
}

TEST_F(InstallSteps, TheMergeKeepsTheUsersValuesAndAddsTheShippedOnes) {
  app->SetInstallFolder((install.Path() + "/").c_str());
  // The user's file has only Flight, so the checks below cover a kept value, a key added to an
  // existing section and a whole new section.
  std::ofstream(Installed("profile.ini")) << "[PATHS]\nFlight=/home/pilot/flights\n";
  ASSERT_TRUE(app->MergeApplicationProfile());
  FProfileMap* installed = app->GetInstalledProfile();
  ASSERT_NE(installed, nullptr);
  EXPECT_EQ(installed->GetString("PATHS", "Flight", ""), CString("/home/pilot/flights"));
  EXPECT_EQ(installed->GetString("PATHS", "Import", ""), CString("/import"));
  // Read from the disk, not from the object in memory, to show that the merge saved its result.
  EXPECT_NE(ReadFileBytes(Installed("profile.ini")).find("Scale"), std::string::npos) << "written at once";
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(InstallSteps, AnUnreadableInstalledProfileIsNeverReplaced) {
  app->SetInstallFolder((install.Path() + "/").c_str());
  // Something is there under the profile's name that cannot be read as one.
  std::filesystem::create_directory(Installed("profile.ini"));
  // The file inside would be lost if the folder were replaced, so its content is compared
  // afterwards.
  std::ofstream(Installed("profile.ini/settings")) << "[PATHS]\nFlight=/home/pilot/flights\n";
  EXPECT_FALSE(app->MergeApplicationProfile());
  // The failed step releases its profile object, so later steps cannot write out a half-loaded
  // one.
  EXPECT_EQ(app->GetInstalledProfile(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(Installed("profile.ini")));
  EXPECT_EQ(ReadFileBytes(Installed("profile.ini/settings")), "[PATHS]\nFlight=/home/pilot/flights\n");
  ASSERT_FALSE(ShownMessageBoxes().empty());
  // The last box is checked because the step shows its own warning after the load has returned.
  EXPECT_EQ(ShownMessageBoxes().back().text.rfind("E0701", 0), 0u);
}

}  // namespace
