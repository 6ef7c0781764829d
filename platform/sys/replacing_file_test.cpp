/*
 * Checks ReplacingFile and ReplaceFileContents on real files in temporary folders. The tests
 * compare the target's bytes before and after Commit, and count folder entries to show that no
 * work file is left behind. They cover a dropped writer, two writers at once, symbolic links, and
 * targets that must be refused.
 */
#include "platform/sys/replacing_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/sys/folder_search.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/temporary_folder.h"

using platform::CFile;
using platform::CFileException;
using platform::ReplacingFile;
using platform::testing::ReadBytes;

namespace {

// Counts what the pattern "*" finds, so a forgotten work file shows up as one entry too many.
std::size_t EntryCount(const platform::testing::TemporaryFolder& dir) {
  return platform::FindFiles(dir.File("*").c_str()).size();
}

}  // namespace

TEST(ReplacingFile, OldFileStaysUntilCommit) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("Profile.ini");
  std::ofstream(path) << "old";
  chmod(path.c_str(), 0640);
  {
    ReplacingFile file;
    // The name differs from Profile.ini in case alone; Open must resolve it to the existing file,
    // or a second entry would appear.
    ASSERT_TRUE(file.Open(dir.File("profile.INI").c_str(), CFile::typeText));
    ASSERT_TRUE(file.WriteString("[A]\nkey=1\n"));
    EXPECT_EQ(ReadBytes(path), "old");
    ASSERT_TRUE(file.Commit());
  }
  // Text mode writes each LF as CR LF; the binary writes in the other tests keep their bytes.
  EXPECT_EQ(ReadBytes(path), "[A]\r\nkey=1\r\n");
  EXPECT_EQ(EntryCount(dir), 1u);
  struct stat st;
  stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file's permissions are kept

  {
    // Leaving the block without Commit runs the destructor, which unlinks the work file and leaves
    // the target alone.
    ReplacingFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::typeBinary));
    file.WriteString("dropped");
  }  // no commit
  EXPECT_EQ(ReadBytes(path), "[A]\r\nkey=1\r\n");
  EXPECT_EQ(EntryCount(dir), 1u);
}

// Two writers of one file at once (two programs saving the profile): each writes a work file
// of its own, so the file ends whole as one of them wrote it, never emptied or mixed.
TEST(ReplacingFile, TwoWritersAtOnceEachWriteTheirOwnWorkFile) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("profile.ini");
  std::ofstream(path) << "old";
  ReplacingFile first, second;
  ASSERT_TRUE(first.Open(path.c_str(), CFile::typeBinary));
  ASSERT_TRUE(first.WriteString("first half, "));
  // Opening the second writer clears stale work files while the first still has its own in use;
  // that one must survive for the first Commit to succeed.
  ASSERT_TRUE(second.Open(path.c_str(), CFile::typeBinary));
  ASSERT_TRUE(second.WriteString("second whole"));
  ASSERT_TRUE(first.WriteString("first whole"));
  ASSERT_TRUE(second.Commit());
  EXPECT_EQ(ReadBytes(path), "second whole");
  // The last Commit decides the content, and it replaces the whole text of the other writer.
  ASSERT_TRUE(first.Commit());
  EXPECT_EQ(ReadBytes(path), "first half, first whole");
  EXPECT_EQ(EntryCount(dir), 1u);
}

// A symbolic link stays one: the file it leads to takes the new content, written beside it.
TEST(ReplacingFile, ALinkStaysALinkAndItsTargetIsReplaced) {
  platform::testing::TemporaryFolder dir;
  std::filesystem::create_directory(dir.File("real"));
  const std::string real = dir.File("real/club.cup");
  std::ofstream(real) << "old";
  std::filesystem::create_symlink("real/club.cup", dir.File("link.cup"));
  // The chain has two links, chain.cup to link.cup to real/club.cup, so following just one would
  // replace link.cup with a plain file.
  std::filesystem::create_symlink("link.cup", dir.File("chain.cup"));
  ASSERT_TRUE(platform::ReplaceFileContents(dir.File("chain.cup").c_str(), "new", 3));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("chain.cup")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.cup")));
  EXPECT_EQ(ReadBytes(real), "new");
  // The three entries are the folder real and the two links; a work file written beside the links
  // would make four.
  EXPECT_EQ(EntryCount(dir), 3u);
  EXPECT_EQ(platform::FindFiles(dir.File("real/*").c_str()).size(), 1u);
}

TEST(ReplacingFile, ReadOnlyOrUnreachableTargetsAreRefused) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("locked.ini");
  std::ofstream(path) << "keep";
  // Open looks at the owner's write bit in the mode, so the refusal does not depend on whether the
  // user running the test could write anyway.
  chmod(path.c_str(), 0444);
  CFileException error;
  EXPECT_FALSE(platform::ReplaceFileContents(path.c_str(), "new", 3, &error));
  EXPECT_EQ(error.m_cause, CFileException::accessDenied);
  EXPECT_EQ(ReadBytes(path), "keep");

  EXPECT_FALSE(platform::ReplaceFileContents(dir.File("no/such/folder.ini").c_str(), "new", 3, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  // Neither refusal left anything behind: locked.ini is still the single entry.
  EXPECT_EQ(EntryCount(dir), 1u);

  // A target that does not exist yet is simply created, and the LF stays a single byte because the
  // helper opens in binary mode.
  ASSERT_TRUE(platform::ReplaceFileContents(dir.File("fresh.bin").c_str(), "a\nb", 3));
  EXPECT_EQ(ReadBytes(dir.File("fresh.bin")), "a\nb");
}
