#pragma once
// The tests of the task, thermal and replay option dialogs: the program's application and
// document over a real chart definitions file ("Default" chart) and a real profile.ini in a
// temporary program folder, both read back from disk; the views record the hints that reach
// them through the main frame. They stand here, not beside the dialogs in ui/ and tasks/, because
// they build what only the later folders make: flights, chart waypoints, the zone dialogs.
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_test_fixture.h"
#include "foundation/profile_map.h"
#include "foundation/test_files.h"
#include "geo/waypoint.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"
#include "storage/test_dialogs.h"
#include "ui/compound_test_support.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

// The dialog's picture into the folder SKORVELAN_SAVE_PNG names, when it names one.
inline void SavePng(HWND window, const char* name) {
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(window, std::string(folder) + "/" + name);
}

class OptionDocumentTest : public DocumentCommandTest {
 protected:
  void SetUp() override {
    WriteBytes(ChartsPath(), "[Default]\r\nDefinition =\r\n\r\n");
    DocumentCommandTest::SetUp();
    UseProfile("");
  }

  std::string ProfilePath() const { return programFolder.File("profile.ini"); }
  std::string ChartsPath() const { return programFolder.File("Charts.ini"); }

  // The profile.ini holds the text (sections and keys).
  void UseProfile(const std::string& text) {
    WriteBytes(ProfilePath(), text);
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(ProfilePath().c_str(), FALSE));
    app.SetProfile(profile);
  }

  // The value as the file holds it now; "<absent>" when the key is missing.
  static std::string StoredIn(const std::string& path, const char* section, const char* key) {
    FProfileMap file;
    if (!file.Load(path.c_str(), FALSE) || !file.HasKey(section, key)) return "<absent>";
    return file.GetString(section, key, CString()).str();
  }
  std::string Stored(const char* section, const char* key) const { return StoredIn(ProfilePath(), section, key); }
  double StoredNumber(const char* section, const char* key) const {
    const std::string text = Stored(section, key);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }

  // The chart's waypoint file holds the waypoints (given in name order).
  void UseChartWaypoints(const std::vector<FWaypoint>& waypoints) {
    const std::string path = programFolder.File("club.wpt");
    {
      FWaypoints table(path.c_str());
      for (const FWaypoint& waypoint : waypoints) {
        CWaypointRecord record(waypoint);
        ASSERT_TRUE(table.LoadRecord(&record));
      }
      ASSERT_TRUE(table.CreateFile());
    }
    manager.WriteChartString("Waypoints", path.c_str());
    manager.LoadWaypoints();
    ASSERT_NE(document.GetChartWaypoints(), nullptr);
  }

  // How often the views heard the hint since the last call.
  int HintCount(LPARAM hint) {
    int count = 0;
    for (const auto& [heard, object] : Hints()) count += heard == hint;
    return count;
  }
};
