/*
 * Builds a small folder of mixed-case names and checks which entries FindFiles returns, in what
 * order and with what status.
 */
#include "platform/sys/folder_search.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sys/file_operations.h"
#include "platform/testing/temporary_folder.h"

namespace {

// Marks folders with a trailing slash, so one list shows both the names and their kinds.
std::vector<std::string> Names(const std::string& pattern) {
  std::vector<std::string> names;
  for (const auto& entry : platform::FindFiles(pattern.c_str()))
    names.push_back(entry.name.str() + (entry.IsFolder() ? "/" : ""));
  return names;
}

}  // namespace

TEST(FindFiles, MatchesNamesWithoutRegardToCaseInByteOrder) {
  platform::testing::TemporaryFolder dir;
  ASSERT_TRUE(platform::CreateFolders(dir.File("Flights/Old.igc").c_str()));  // a folder
  for (const char* name : {"b.IGC", "a.igc", "C.Igc", "notes", "x.cup"})
    std::ofstream(dir.File(std::string("Flights/") + name)) << "12345";

  // Capitals sort before small letters in byte order, so "C.Igc" and "Old.igc" precede "a.igc".
  EXPECT_EQ(Names(dir.File("flights/*.igc")), (std::vector<std::string>{"C.Igc", "Old.igc/", "a.igc", "b.IGC"}));
  // Five files and the folder Old.igc make six.
  EXPECT_EQ(Names(dir.File("Flights/*.*")).size(), 6u);  // no-dot names too; never "." or ".."
  EXPECT_EQ(Names(dir.File("Flights\\?.cup")), (std::vector<std::string>{"x.cup"}));
  EXPECT_EQ(Names(dir.File("Flights/NOTES")), (std::vector<std::string>{"notes"}));
  EXPECT_TRUE(Names(dir.File("Flights/*.txt")).empty());
  EXPECT_TRUE(Names(dir.File("Missing/*.*")).empty());

  auto found = platform::FindFiles(dir.File("FLIGHTS/a.*").c_str());
  ASSERT_EQ(found.size(), 1u);
  // The size shows that the status was read although the folder was given in another case.
  EXPECT_EQ(found[0].status.m_size, 5u);
}
