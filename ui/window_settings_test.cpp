// Window placements kept in the profile under "SETTINGS".
#include "ui/window_settings.h"

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/profile_map.h"
#include "foundation/string_option.h"
#include "graphics/application.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/window.h"

namespace {

// Runs the settings against a real profile: the text is written to a file in a temporary folder,
// loaded into a new map and installed in the application object, where option reads and writes
// then find it. Each UseProfile call replaces the previous profile.
class WindowSettings : public ::testing::Test {
 protected:
  void UseProfile(const std::string& text) {
    std::ofstream(dir_.File("profile.ini"), std::ios::binary | std::ios::trunc) << text;
    auto profile = std::make_shared<FProfileMap>();
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(profile->Load(dir_.File("profile.ini").c_str(), FALSE));
    app_.SetProfile(profile);
  }
  // Reads the raw text without FWindowSettings, so brackets and empty entries are checked as
  // stored.
  static std::string Stored(const char* name) { return FStringOption("SETTINGS", name, "").GetValue().GetString(); }

  platform::testing::TemporaryFolder dir_;
  FApplication app_;
};

// The panel appends values of its own after the state.
class PanelSettings : public FWindowSettings {
 public:
  PanelSettings() : FWindowSettings("Panel") {}
  void AddValues(FStringList& values) override { values.AddTail("7"); }
};

}  // namespace

TEST_F(WindowSettings, StoredValuesRead) {
  UseProfile("[SETTINGS]\nMainframe=(10,20,640,480,1)\nGraph= ( 5 , 6 ,7,8,1 )\nPanel=70000,-0.5,0.4,12.5,6)\n"
             "Short=(1,2\nChild=(1,2,3,4,0)\n");
  // Panel lacks its opening bracket and shows the conversions: 70000 cut to 16 bits is 70000 -
  // 65536 = 4464, -0.5 rounds away from zero to -1, and 12.5 becomes 13. Short has neither a
  // closing bracket nor its last three values, which read as 0. State 0, stored or missing, gives
  // the show commands 3 and 1.
  const struct {
    const char* name;
    SHORT values[5];
    int show, childShow;
  } cases[] = {
      {"Mainframe", {10, 20, 640, 480, 1}, 1, 1},
      {"Graph", {5, 6, 7, 8, 1}, 1, 1},
      {"Panel", {4464, -1, 0, 13, 6}, 3, 6},
      {"Short", {1, 2, 0, 0, 0}, 3, 1},
      {"Child", {1, 2, 3, 4, 0}, 3, 1},
      {"Absent", {0, 0, 0, 0, 0}, 3, 1},
  };
  for (const auto& c : cases) {
    FWindowSettings settings(c.name);
    const SHORT read[5] = {settings.GetLeft(), settings.GetTop(), settings.GetWidth(), settings.GetHeight(),
                           settings.GetState()};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(read[i], c.values[i]) << c.name << " value " << i + 1;
    EXPECT_EQ(settings.GetShowCommand(), c.show) << c.name;
    EXPECT_EQ(settings.GetChildShowCommand(), c.childShow) << c.name;
  }
}

TEST_F(WindowSettings, SavingKeepsTheNormalPlacement) {
  UseProfile("[SETTINGS]\nMainframe=(10,20,640,480,1)\n");
  EXPECT_TRUE(FWindowSettings("Mainframe").Save(nullptr));
  EXPECT_EQ(Stored("Mainframe"), "(10,20,640,480,0)");
  // Graph has no entry yet, so there is no placement to keep and four empty entries precede the
  // state.
  EXPECT_TRUE(FWindowSettings("Graph").Save(nullptr));
  EXPECT_EQ(Stored("Graph"), "(,,,,0)");

  platform::testing::RecordingWindow parent;
  // The parent stands away from the screen origin, so a child saved in screen coordinates would
  // not give the expected 15 and 25.
  MoveWindow(parent.hwnd(), 300, 200, 500, 400, FALSE);
  platform::testing::RecordingWindow child(parent.hwnd(), 5, WS_CHILD | WS_VISIBLE);
  MoveWindow(child.hwnd(), 15, 25, 120, 90, FALSE);
  // Constructed while "(,,,,0)" is stored, which is why its state is still 0 after it has saved a
  // 1.
  FWindowSettings graph("Graph");
  EXPECT_TRUE(graph.Save(child.hwnd()));
  EXPECT_EQ(Stored("Graph"), "(15,25,120,90,1)");
  EXPECT_EQ(graph.GetState(), 0);  // the object keeps what it read

  platform::testing::RecordingWindow main;
  ShowWindow(main.hwnd(), SW_MAXIMIZE);
  EXPECT_TRUE(FWindowSettings("Mainframe").Save(main.hwnd()));
  EXPECT_EQ(Stored("Mainframe"), "(10,20,640,480,3)");
  // A new object reads back what the previous save wrote, so the normal placement has to survive a
  // chain of saves with states 0, 3 and 6.
  ShowWindow(main.hwnd(), SW_MINIMIZE);
  EXPECT_TRUE(FWindowSettings("Mainframe").Save(main.hwnd()));
  EXPECT_EQ(Stored("Mainframe"), "(10,20,640,480,6)");
  ShowWindow(main.hwnd(), SW_MAXIMIZE);
  EXPECT_TRUE(FWindowSettings("Absent").Save(main.hwnd()));
  EXPECT_EQ(Stored("Absent"), "(,,,,3)");

  // This profile has no Panel entry; the derived class's 7 follows the state as the sixth value.
  EXPECT_TRUE(PanelSettings().Save(nullptr));
  EXPECT_EQ(Stored("Panel"), "(,,,,0,7)");
}
