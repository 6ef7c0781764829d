// The setup's registry items read the main program's recent-file list as the main program's
// framework writes it.
#include "setup/registry_items.h"

#include <string>

#include <gtest/gtest.h>

#include "graphics/application.h"
#include "platform/sys/recent_file_list.h"
#include "platform/testing/modal_script.h"

namespace {

TEST(RegistryUserItem, KeyPartsAreJoinedByOneBackslash) {
  const struct {
    const char* path;
    const char* part;
    const char* joined;
  } cases[] = {{"Software", "Skorvelan", "Software\\Skorvelan"},
               {"Software\\", "Skorvelan", "Software\\Skorvelan"},
               {"Software", "\\Skorvelan", "Software\\Skorvelan"},
               {"Software", "", "Software"},
               {"", "Skorvelan", "Skorvelan"}};
  for (const auto& c : cases) EXPECT_EQ(FRegistryUserItem::AppendKeyPart(c.path, c.part), CString(c.joined)) << c.path << "+" << c.part;
  // The middle part, "Skorvelan Software", comes from the application's company name and not from
  // the argument.
  EXPECT_EQ(FRegistryUserItem("Skorvelan").GetFullKeyName(), CString("HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan"));
  EXPECT_EQ(FRegistryUserItem("").GetFullKeyName(), CString("HKEY_CURRENT_USER\\Software\\Skorvelan Software"));
}

TEST(RegistryMRUItem, ReadsTheMainProgramsRecentFiles) {
  FApplication app;
  ASSERT_TRUE(app.OnInit(""));
  // Boxes from the library start are dropped here, so the check at the end counts only those shown
  // by the registry reads.
  platform::testing::ForgetShownMessageBoxes();
  // Read before any list has been written: a missing key must give an empty string, not an error
  // box.
  EXPECT_EQ(FRegistryMRUItem("Skorvelan").GetRecentFile(1), CString()) << "never ran";

  platform::CRecentFileList list("HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan", 10);
  // Added from 10 down to 1, because the latest addition becomes the first entry: "Day 1" goes in
  // last and is expected as entry 1, "Day 10" as entry 10.
  for (int i = 10; i >= 1; --i) list.Add(("/home/pilot/Flights/Day " + std::to_string(i) + ".IGC").c_str());
  // The items below read the store and not this list object, so the write has to succeed first.
  ASSERT_TRUE(list.WriteList());
  const FRegistryMRUItem recent("Skorvelan");
  EXPECT_EQ(recent.GetRecentFile(1), CString("/home/pilot/Flights/Day 1.IGC"));
  EXPECT_EQ(recent.GetRecentFile(10), CString("/home/pilot/Flights/Day 10.IGC"));
  // One past the ten entries written.
  EXPECT_EQ(recent.GetRecentFile(11), CString());
  EXPECT_EQ(FRegistryMRUItem("Other").GetRecentFile(1), CString());
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

}  // namespace
