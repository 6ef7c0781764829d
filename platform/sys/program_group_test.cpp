/*
 * Runs bracketed commands with the menu folders redirected into a temporary folder, then reads
 * back the files they leave. The fixture sets both XDG variables before each test and clears them
 * afterwards, and it makes an executable file to stand as the program. One test covers the
 * contents of new entries, the other covers deletion and the refused commands.
 */
#include "platform/sys/program_group.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/file_bytes.h"
#include "platform/testing/temporary_folder.h"

namespace {

using platform::testing::ReadBytes;

// The menu folders point into a temporary folder for one test.
class ProgramGroup : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_DATA_HOME", folder.File("data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", folder.File("config").c_str(), 1);
    // The contents are never run; AddItem looks only at the execute permission set on the next
    // line.
    std::ofstream(folder.File("skorvelan")) << "program";
    ::chmod(folder.File("skorvelan").c_str(), 0755);
  }
  // The variables belong to the whole process and would otherwise still point into a folder made
  // for this test.
  void TearDown() override {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
  }
  std::string Item(const char* name) const { return ReadBytes(platform::ProgramGroupItemPath("Skorvelan", name).GetString()); }
  platform::testing::TemporaryFolder folder;
};

TEST_F(ProgramGroup, CreatesTheGroupAndItsEntries) {
  ASSERT_TRUE(platform::ExecuteProgramGroupCommands("[CreateGroup(Skorvelan)]"));
  const std::string menu = ReadBytes(platform::ProgramGroupMenuPath("Skorvelan").GetString());
  EXPECT_NE(menu.find("<Name>Skorvelan</Name>"), std::string::npos);
  // The prefix keeps its capitals, while the group's own part is lower-cased by Slug.
  EXPECT_NE(menu.find("<Category>X-Skorvelan-skorvelan</Category>"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder.File("data/desktop-directories/skorvelan-skorvelan.directory")));

  const std::string program = folder.File("skorvelan");
  // The blank is covered by the quotes, the $ gets a backslash and the % is doubled. The file has
  // no execute permission, so its entry goes through xdg-open.
  const std::string readme = folder.File("read me $1%.txt");
  std::ofstream(readme) << "text";
  // The current group lasts for one call only, so each call names it again with ShowGroup.
  ASSERT_TRUE(platform::ExecuteProgramGroupCommands(
      ("[ShowGroup(Skorvelan,6)][AddItem(\"" + program + "\",Skorvelan,,0,6,6)]").c_str()));
  ASSERT_TRUE(platform::ExecuteProgramGroupCommands(
      ("[ShowGroup(Skorvelan,6)][AddItem(\"" + readme + "\",Readme,,0,190,6)]").c_str()));
  EXPECT_NE(Item("Skorvelan").find("\nExec=\"" + program + "\"\n"), std::string::npos) << Item("Skorvelan");
  EXPECT_NE(Item("Skorvelan").find("\nPath=" + folder.Path() + "\n"), std::string::npos);
  EXPECT_NE(Item("Readme").find("\nExec=xdg-open \"" + folder.Path() + "/read me \\$1%%.txt\"\n"), std::string::npos)
      << "a text file opens through the desktop, its path quoted";
  EXPECT_NE(Item("Readme").find("Categories=X-Skorvelan-skorvelan;"), std::string::npos);
}

TEST_F(ProgramGroup, DeletesAnItemAndRefusesWhatItCannotDo) {
  const std::string add = "[ShowGroup(Skorvelan,6)][AddItem(\"" + folder.File("skorvelan") + "\",Skorvelan,,0,6,6)]";
  ASSERT_TRUE(platform::ExecuteProgramGroupCommands(add.c_str()));
  EXPECT_TRUE(platform::ExecuteProgramGroupCommands("[ShowGroup(Skorvelan,6)][DeleteItem(Skorvelan)]"));
  // AddItem never writes an empty entry, so empty text here means that the file is gone.
  EXPECT_TRUE(Item("Skorvelan").empty());
  EXPECT_FALSE(platform::ExecuteProgramGroupCommands("[ShowGroup(Skorvelan,6)][DeleteItem(Skorvelan)]"))
      << "nothing left to delete";
  EXPECT_FALSE(platform::ExecuteProgramGroupCommands("[AddItem(\"/bin/sh\",Shell,,0,6,6)]")) << "no group named";
  EXPECT_FALSE(platform::ExecuteProgramGroupCommands("[Reload(Skorvelan)]"));
  // Without the closing ")]" the command is refused before its verb is looked at, so nothing is
  // created.
  EXPECT_FALSE(platform::ExecuteProgramGroupCommands("[CreateGroup(Skorvelan"));
  EXPECT_TRUE(platform::ExecuteProgramGroupCommands("[ShowGroup(Skorvelan,1)]"));
}

}  // namespace
