/*
 * Tests the folder lists on real files in a temporary folder, and the wide path conversion on its
 * length limit. The list tests cover the match by extension, the byte order, the merging of
 * several patterns and the choice by time of change.
 */
#include "storage/file_lists.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "foundation/test_block_files.h"
#include "storage/wide_path.h"

namespace {

using platform::testing::TemporaryFolder;

// Copied into a vector so that gtest can compare whole lists and print them when they differ.
std::vector<std::string> Entries(const FStringList& list) {
  std::vector<std::string> entries;
  for (POSITION at = list.GetHeadPosition(); at;) entries.push_back(list.GetNext(at).GetString());
  return entries;
}

TEST(FileLists, NamesOfATypeInByteOrder) {
  StartedRun started;
  TemporaryFolder folder;
  // "c.FLI" shows that matching ignores case, while "A.fli" before "b.fli" shows that sorting goes
  // by bytes. The folder dir.fli, made below, shows that folders are listed too.
  for (const char* name : {"b.fli", "A.fli", "c.FLI", "notes.txt", "noext"}) WriteBytes(folder, name, "x");
  std::filesystem::create_directory(folder.File("dir.fli"));

  EXPECT_EQ(Entries(FFileList(folder.Path().c_str(), 7)),
            (std::vector<std::string>{"A.fli", "b.fli", "c.FLI", "dir.fli"}));
  // "noext" is expected here: the pattern "*.*" also takes names without a dot.
  EXPECT_EQ(Entries(FFileList(folder.Path().c_str(), 999)),
            (std::vector<std::string>{"A.fli", "b.fli", "c.FLI", "dir.fli", "noext", "notes.txt"}));
  EXPECT_TRUE(Entries(FFileList(folder.File("missing").c_str(), 7)).empty());

  // Type 23 puts notes.txt in the list first. "?.fli" then adds the names with a single character
  // before the dot, which leaves out dir.fli, and each goes in ahead of notes.txt.
  FFileList merged(folder.Path().c_str(), 23);
  EXPECT_TRUE(merged.AddMatches(folder.File("?.fli").c_str()));
  EXPECT_FALSE(merged.AddMatches(folder.File("*.igc").c_str()));
  EXPECT_TRUE(merged.AddMatches(""));
  EXPECT_EQ(Entries(merged), (std::vector<std::string>{"A.fli", "b.fli", "c.FLI", "notes.txt"}));

  const FPathsList paths(folder.Path().c_str(), 23);
  EXPECT_EQ(Entries(paths), std::vector<std::string>{folder.File("notes.txt")});
}

TEST(FileLists, PathsChangedAfterATime) {
  StartedRun started;
  TemporaryFolder folder;
  const std::string old = WriteBytes(folder, "old.ewt", "x");
  WriteBytes(folder, "new.ewt", "x");
  // The old file is moved back 48 hours and the limit lies 24 hours (86400 seconds) before the new
  // one, so a day of margin on either side keeps the result independent of the clock's precision.
  std::filesystem::last_write_time(old, std::filesystem::last_write_time(old) - std::chrono::hours(48));
  const FPathsList paths(folder.Path().c_str(), 1);
  // Both files must be listed first; otherwise the missing old file below would prove nothing
  // about the time.
  ASSERT_EQ(paths.GetCount(), 2);
  const LONGLONG yesterday = FFile(folder.File("new.ewt").c_str()).GetModifiedTime() - 86400;
  const std::unique_ptr<FStringList> recent(paths.SelectAccessedAfter(yesterday));
  EXPECT_EQ(Entries(*recent), std::vector<std::string>{folder.File("new.ewt")});
}

TEST(FileLists, WidePaths) {
  EXPECT_EQ(std::wstring(FWidePath("/data/Ménière.bmp").Get()), L"/data/Ménière.bmp");
  // 259 characters are the longest path converted, which with the closing null makes 260; one more
  // gives an empty string.
  EXPECT_EQ(std::wstring(FWidePath(CString('a', 259)).Get()).size(), 259u);
  EXPECT_EQ(FWidePath(CString('a', 260)).Get()[0], L'\0');
}

}  // namespace
