#include "foundation/folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "messages/test_run.h"
#include "foundation/test_files.h"
#include "platform/sys/paths.h"

namespace {

using platform::testing::TemporaryFolder;

TEST(Folders, PathExists) {
  TemporaryFolder folder;
  WriteBytes(folder, "Flight.fli", "x");
  EXPECT_TRUE(PathExists(folder.Path().c_str()));
  EXPECT_TRUE(PathExists(folder.File("Flight.fli").c_str()));
  EXPECT_TRUE(PathExists(folder.File("flight.FLI").c_str()));  // found without regard to case
  EXPECT_TRUE(PathExists(folder.File("*.fli").c_str()));
  EXPECT_FALSE(PathExists(folder.File("*.igc").c_str()));
  EXPECT_FALSE(PathExists(folder.File("other.fli").c_str()));
  EXPECT_FALSE(PathExists(""));
}

TEST(Folders, MakingFolders) {
  FTestRun run;
  TemporaryFolder folder;
  EXPECT_TRUE(PathMakeFolder(folder.File("Charts").c_str()));
  EXPECT_TRUE(PathMakeFolder(folder.File("Charts").c_str()));
  EXPECT_TRUE(run.Boxes().empty());

  // Every component keeps its full name, dots and all.
  EXPECT_TRUE(PathMakeFolders(folder.File("Charts/uk.v2/Tiles").c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("Charts/uk.v2/Tiles")));

  // A relative path is made from the current folder.
  const CString before = platform::GetCurrentFolder();
  ASSERT_TRUE(platform::SetCurrentFolder(folder.Path().c_str()));
  EXPECT_TRUE(PathMakeFolders("Fltdata/2024.06"));
  EXPECT_TRUE(PathExists("fltdata/2024.06"));
  platform::SetCurrentFolder(before);
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("Fltdata/2024.06")));

  // A file in the way: the system's error number (EEXIST) is shown.
  const std::string file = WriteBytes(folder, "plain", "x");
  EXPECT_FALSE(PathMakeFolders((file + "/below/deeper").c_str()));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"E0350  File system error - Windows unable to make folder: '" + file +
                                                 "'\n\nWindows error code: 17"});
}

}  // namespace
