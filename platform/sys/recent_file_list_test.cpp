/*
 * Fills recent-file lists, writes them to a registry store kept in a temporary file, and reads
 * them back into new lists. The first test reopens the file with a second store object, the second
 * edits the stored values to leave a gap. Both pass their own store, so the program's store is not
 * used.
 */
#include "platform/sys/recent_file_list.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/sys/registry_store.h"
#include "platform/testing/temporary_folder.h"

using platform::CRecentFileList;
using platform::RegistryStore;

namespace {
const char* kApp = "HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan";
}

TEST(CRecentFileList, SixEntriesSurviveARestartOfTheStore) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("registry.ini");
  {
    // This store ends with the block, so the one opened after it has to take its values from the
    // file.
    RegistryStore store(path.c_str());
    CRecentFileList list(kApp, 6);
    // Seven paths for six slots: day1 drops out, leaving day7 down to day2.
    for (int i = 1; i <= 7; ++i) list.Add(("/flights/day" + std::to_string(i) + ".igc").c_str());
    ASSERT_TRUE(list.WriteList(&store));
  }
  RegistryStore store(path.c_str());
  RegistryStore::Value value;
  ASSERT_TRUE(store.GetValue((std::string(kApp) + "\\Recent File List").c_str(), "File1", value));
  EXPECT_EQ(value.text, "/flights/day7.igc");  // File1 is the newest

  CRecentFileList list(kApp, 6);
  list.ReadList(&store);
  ASSERT_EQ(list.GetSize(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list[i], CString("/flights/day" + std::to_string(7 - i) + ".igc"));
  // One past the last slot gives empty text.
  EXPECT_EQ(list[6], "");
  EXPECT_FALSE(store.GetValue((std::string(kApp) + "\\Recent File List").c_str(), "File7", value));
}

TEST(CRecentFileList, AddMovesAKnownPathUpAndRemoveClosesTheGap) {
  CRecentFileList list(kApp, 4);
  list.Add("/a.igc");
  list.Add("/b.igc");
  list.Add("/c.igc");
  list.Add("/A.IGC");  // the same file: moves to the top with the new spelling
  EXPECT_EQ(list[0], "/A.IGC");
  EXPECT_EQ(list[1], "/c.igc");
  EXPECT_EQ(list[2], "/b.igc");
  EXPECT_EQ(list[3], "");
  list.Remove(1);
  EXPECT_EQ(list[1], "/b.igc");
  EXPECT_EQ(list[2], "");

  platform::testing::TemporaryFolder dir;
  RegistryStore store(dir.File("registry.ini").c_str());
  ASSERT_TRUE(list.WriteList(&store));
  // Values written by hand with a gap read back closed up.
  CString section = list.GetSectionKey();
  // The list wrote only File1 and File2. With File1 deleted and File3 added, the first slot reads
  // empty and the other two must move up.
  ASSERT_TRUE(store.DeleteValue(section, "File1"));
  ASSERT_TRUE(store.SetString(section, "File3", "/z.igc"));
  CRecentFileList again(kApp, 4);
  again.ReadList(&store);
  EXPECT_EQ(again[0], "/b.igc");
  EXPECT_EQ(again[1], "/z.igc");
  EXPECT_EQ(again[2], "");
}
