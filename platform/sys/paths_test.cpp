/*
 * Checks path handling against real files in temporary folders, since matching without regard to
 * case depends on what is on disk. Some tests change state of the whole process, namely the
 * current folder, the program folder and HOME, and put it back or clear it at their end. Names
 * that differ only in case need a file system that keeps them apart.
 */
#include "platform/sys/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/sys/file.h"
#include "platform/sys/file_operations.h"
#include "platform/testing/temporary_folder.h"

using platform::CFile;

TEST(Paths, BackslashesBecomeSlashesAndCaseIsKept) {
  EXPECT_EQ(platform::NormalizePath("Charts\\Alps\\Map.BIN"), "Charts/Alps/Map.BIN");
  EXPECT_EQ(platform::PathFolderPart("a\\b/c.txt"), "a/b");
  EXPECT_EQ(platform::PathFolderPart("/c.txt"), "/");
  EXPECT_EQ(platform::PathFolderPart("c.txt"), "");
  EXPECT_EQ(platform::PathNamePart("a/b\\c.txt"), "c.txt");
}

TEST(Paths, MissingExactPathIsFoundWithoutRegardToCase) {
  platform::testing::TemporaryFolder dir;
  ASSERT_TRUE(platform::CreateFolders((dir.Path() + "/Data/Flights").c_str()));
  std::ofstream(dir.File("Data/Flights/Day1.IGC")) << "HFDTE010116\n";

  CFile file;
  ASSERT_TRUE(file.Open(dir.File("data/flights/day1.igc").c_str(), CFile::modeRead));
  // The opened file reports the name found on disk, not the one asked for.
  EXPECT_EQ(file.GetFilePath(), CString(dir.File("Data/Flights/Day1.IGC")));
  file.Close();
  ASSERT_TRUE(file.Open((dir.Path() + "\\DATA\\flights\\DAY1.igc").c_str(), CFile::modeRead));
  file.Close();

  // A new file lands in the folders that exist, under the name as written.
  ASSERT_TRUE(file.Open(dir.File("data/FLIGHTS/New.txt").c_str(), CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(file.GetFilePath(), CString(dir.File("Data/Flights/New.txt")));
  file.Close();
  // "data" is matched, "missing" matches nothing, and from there the text is kept as given.
  EXPECT_EQ(platform::ResolvePath(dir.File("data/missing/x.txt").c_str()), CString(dir.File("Data/missing/x.txt")));
}

TEST(Paths, AnExactMatchWinsOverCaseVariants) {
  platform::testing::TemporaryFolder dir;
  std::ofstream(dir.File("a.txt")) << "lower";
  std::ofstream(dir.File("A.TXT")) << "upper";
  EXPECT_EQ(platform::ResolvePath(dir.File("a.txt").c_str()), CString(dir.File("a.txt")));
  EXPECT_EQ(platform::ResolvePath(dir.File("A.TXT").c_str()), CString(dir.File("A.TXT")));
  // Neither name matches exactly; 'A' (0x41) sorts before 'a' (0x61), so A.TXT is chosen.
  EXPECT_EQ(platform::ResolvePath(dir.File("a.TXT").c_str()), CString(dir.File("A.TXT")));  // byte order
}

TEST(Paths, RelativePathsResolveFromTheCurrentFolder) {
  platform::testing::TemporaryFolder dir;
  CString before = platform::GetCurrentFolder();
  ASSERT_TRUE(platform::CreateFolders(dir.File("Sub").c_str()));
  ASSERT_TRUE(platform::SetCurrentFolder(dir.File("SUB").c_str()));
  EXPECT_EQ(platform::GetCurrentFolder(), CString(dir.File("Sub")));
  std::ofstream("Profile.ini") << "[A]";
  EXPECT_EQ(platform::ResolvePath("profile.INI"), "Profile.ini");
  EXPECT_EQ(platform::ResolvePath("./profile.ini"), "./Profile.ini");
  // The dots are carried over while the names after them take the disk's case.
  EXPECT_EQ(platform::ResolvePath("../sub/profile.ini"), "../Sub/Profile.ini");
  ASSERT_TRUE(platform::SetCurrentFolder(before));
}

TEST(Paths, ProgramFolderIsTheExecutablesUnlessSet) {
  char exe[4096] = {};
  // One byte is held back so that the zero-filled buffer still ends the text, which readlink does
  // not do itself.
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  std::string expected(exe);
  expected = expected.substr(0, expected.rfind('/') + 1);
  platform::SetProgramFolder("");  // the harness sets one of the run's own
  EXPECT_EQ(platform::GetProgramFolder(), CString(expected));

  platform::SetProgramFolder("/tmp/Program Folder");
  EXPECT_EQ(platform::GetProgramFolder(), "/tmp/Program Folder/");
  platform::SetProgramFolder("");
  EXPECT_EQ(platform::GetProgramFolder(), CString(expected));
}

TEST(Paths, ATildeStandsForTheHomeFolder) {
  const char* saved = std::getenv("HOME");
  // Copied because setenv may invalidate the pointer that getenv gave.
  const std::string home = saved ? saved : "";
  setenv("HOME", "/home/pilot/", 1);
  EXPECT_EQ(platform::GetHomeFolder(), "/home/pilot");
  EXPECT_EQ(platform::ExpandHomeFolder("~/Skorvelan"), "/home/pilot/Skorvelan");
  EXPECT_EQ(platform::ExpandHomeFolder("~"), "/home/pilot");
  EXPECT_EQ(platform::ExpandHomeFolder("/opt/~/x"), "/opt/~/x");
  EXPECT_EQ(platform::ExpandHomeFolder("~other/x"), "~other/x");
  unsetenv("HOME");
  // Without HOME the home folder is "/", and the join must not give "//Skorvelan".
  EXPECT_EQ(platform::ExpandHomeFolder("~/Skorvelan"), "/Skorvelan");
  // A HOME that was unset at the start is left unset.
  if (saved) setenv("HOME", home.c_str(), 1);
}
