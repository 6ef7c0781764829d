// The program group made from the installation folder: three menu entries, one of each after a
// second installation, and one E2511 when the menu folder cannot be written.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/sys/program_group.h"
#include "platform/win/command_ids.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/scoped_environment.h"
#include "platform/testing/temporary_folder.h"
#include "setup/setup_app.h"
#include "setup/setup_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::ScopedEnvironment;
using platform::testing::ShownMessageBoxes;

class ProgramGroup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.OnInit(""));
    ASSERT_TRUE(main.CreateFrame("Setup"));
    app.m_pMainWnd = &main;
    app.SetInstallFolder((folder.Path() + "/install/").c_str());
    // Messages from OnInit and CreateFrame are dropped here, so the tests count only what the
    // program group raises.
    platform::testing::ForgetShownMessageBoxes();
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
  }
  void TearDown() override {
    // The app's pointer is cleared first, so it does not outlive the window destroyed next.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
  }
  int Entries() const {
    int n = 0;
    // directory_iterator throws when the folder does not exist, so this count is for use after a
    // group has been made.
    for (const auto& entry : fs::directory_iterator(folder.File("data/applications")))
      if (entry.path().extension() == ".desktop") ++n;
    return n;
  }

  // Order matters: folder is built first because both environment values come from it, and it is
  // destroyed last, after them. app and main follow and so live wholly inside the temporary
  // environment.
  platform::testing::TemporaryFolder folder;
  ScopedEnvironment data{"XDG_DATA_HOME", folder.File("data")};
  ScopedEnvironment config{"XDG_CONFIG_HOME", folder.File("config")};
  FSetupApp app;
  FSetupMain main;
};

TEST_F(ProgramGroup, HoldsTheProgramItsHelpAndTheReadmeOnce) {
  ASSERT_TRUE(main.CreateProgramGroup());
  ASSERT_TRUE(main.CreateProgramGroup()) << "a second installation";
  // Three, not six: AddProgramItem deletes the entry of the same name before adding it.
  EXPECT_EQ(Entries(), 3);
  const std::string help = ReadFileBytes(platform::ProgramGroupItemPath("Skorvelan", "Help").GetString());
  EXPECT_NE(help.find("Exec=xdg-open \"" + folder.Path() + "/install/skorvelan.html\""), std::string::npos) << help;
  EXPECT_NE(ReadFileBytes(platform::ProgramGroupItemPath("Skorvelan", "Readme").GetString()).find("readme.txt"),
            std::string::npos);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  main.ShowProgramGroup();
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(ProgramGroup, AMenuFolderThatCannotBeWrittenIsReportedOnce) {
  // A plain file where a folder is needed makes the creation of anything under it fail. The inner
  // ScopedEnvironment takes the place of the fixture's until the test ends.
  std::ofstream(folder.File("blocked")) << "a file, not a folder";
  ScopedEnvironment blocked{"XDG_DATA_HOME", folder.File("blocked")};
  EXPECT_FALSE(main.CreateProgramGroup());
  // One box, as CreateProgramGroup returns before it tries the items.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text,
            "E2511  Error setting up program group\nDDE Command: '[CreateGroup(Skorvelan)]'\nError type: 'UNKNOWN'\n\n"
            "Press F1 for Help");
  EXPECT_EQ(FSetupMain::GetDdeErrorName(0x400A), CString("DMLERR_NO_CONV_ESTABLISHED"));
  EXPECT_EQ(FSetupMain::GetDdeErrorName(0x4004), CString("UNKNOWN"));
}

}  // namespace
