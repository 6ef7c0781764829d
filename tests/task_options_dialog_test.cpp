// "Task Options" over a real profile.ini and chart definitions file: the start waypoint kept
// under the current chart's section, the build flag and the name type; the waypoint browser and
// the zone and finish-line defaults dialogs opened over it.
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/modal_script.h"
#include "tasks_ui/piezone_dialog.h"
#include "tasks_ui/task_options_dialog.h"
#include "tests/option_document_test_support.h"
#include "waypoints_ui/waypoint_browser.h"

namespace {

using platform::testing::WhenNextDialogStarts;

// The grid point takes longitude first and the geo point latitude first. Both grid values are
// degrees times 100000, so Brecon at 51.95, -3.39 lies near grid x -339000, y 5195000.
FWaypoint Point(const char* label, const char* name, double latitude, double longitude) {
  return FWaypoint(FGeoPoint(latitude, longitude), FGridPoint(longitude * 100000, latitude * 100000), label, name);
}

// The buffer starts zeroed, so a window without a caption gives an empty string; a caption longer
// than 127 characters is cut.
std::string Caption(HWND window) {
  char text[128] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

// Each character goes out as a virtual-key code, which equals the character only for capital
// letters and digits. Pass "LAS", not "las": a lower-case 'a' is the code of a number pad key.
void TypeKeys(HWND browser, const char* keys) {
  for (const char* k = keys; *k; ++k)
    SendMessage(GetDlgItem(browser, FWaypointBrowser::kListId), WM_KEYDOWN, static_cast<WPARAM>(*k), 0);
  // Messages posted in answer to the keys are handled here, before the caller clicks or reads
  // anything.
  platform::testing::ProcessPendingMessages();
}

// Lasham's label is LSH, so the typed keys "LAS" begin its name but no label in the table.
class TaskOptions : public OptionDocumentTest {
 protected:
  void SetUp() override {
    OptionDocumentTest::SetUp();
    UseChartWaypoints({Point("BRE", "Brecon", 51.95, -3.39), Point("LSH", "Lasham", 51.19, -1.03),
                       Point("TAL", "Talgarth", 51.98, -3.2)});
  }
  // Reads the charts file itself, so a check sees what was written and not what a dialog still
  // holds.
  std::string StoredStart() const { return StoredIn(ChartsPath(), "Default", "Start"); }
};

// The script is set before DoModal, which blocks, and runs while the dialog is up. It returns 0
// where it has clicked 10172 to save, and IDCANCEL where the dialog is to be cancelled.
TEST_F(TaskOptions, WithoutACurrentChartTheStartIsEmptyAndNotWritten) {
  manager.WriteChartString("Start", "Lasham");
  UseProfile("[TASK]\r\nBuildFlags = 0\r\nNameType = 1\r\n");
  // The start is written while the manager is still attached, so the file holds a value that the
  // dialog must neither show nor overwrite.
  document.SetChartManager(nullptr);
  const std::string charts = ReadAll(ChartsPath());
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, 355).str(), "");
    EXPECT_EQ(ItemText(dialog, 354).str(), "");
    EXPECT_FALSE(Ticked(dialog, 356));
    EXPECT_TRUE(Ticked(dialog, 1032));
    EXPECT_FALSE(::Enabled(dialog, 10172));
    // DM_GETDEFID puts the button's id in the low word and a flag in the high word, hence the
    // mask. With nothing to save yet, the browse button 10267 is the default.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, 10267);
    SetWindowText(GetDlgItem(dialog, 355), "Talgarth");
    Click(dialog, 356);
    Click(dialog, 1031);
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FTaskOptionsDialog().DoModal(), IDOK);
  document.SetChartManager(&manager);
  EXPECT_EQ(ReadAll(ChartsPath()), charts) << "no chart to keep the start under";
  EXPECT_EQ(Stored("TASK", "BuildFlags"), "1");
  EXPECT_EQ(Stored("TASK", "NameType"), "0");
}

// Item 355 shows the stored text as it stands, item 354 the waypoint found for it. The match is
// exact: "lasham" finds nothing, though the chart has "Lasham".
TEST_F(TaskOptions, TheStoredStartShowsOnlyWhenTheChartHasThatWaypoint) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  for (const Case& c : {Case{"Lasham", "Lasham"}, Case{"Nowhere", ""}, Case{"lasham", ""}}) {
    manager.WriteChartString("Start", c.stored);
    WhenNextDialogStarts([&c](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, 355).str(), c.stored);
      EXPECT_EQ(ItemText(dialog, 354).str(), c.shown) << c.stored;
      if (std::string(c.stored) == "Lasham") SavePng(dialog, "task_options.png");
      return IDCANCEL;
    });
    EXPECT_EQ(FTaskOptionsDialog().DoModal(), IDCANCEL);
    EXPECT_EQ(StoredStart(), c.stored);
  }
}

TEST_F(TaskOptions, SaveWritesTheStartUnderTheChartTheFlagAndTheNameType) {
  manager.WriteChartString("Start", "Lasham");
  // 3 has both low bits set. Unticking 356 clears bit 0 alone, so 2 must be stored; a save that
  // wrote just the tick would give 0.
  UseProfile("[TASK]\r\nBuildFlags = 3\r\nNameType = 0\r\n");
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_TRUE(Ticked(dialog, 356));
    EXPECT_TRUE(Ticked(dialog, 1031));
    // Typing the name is no change that Save waits for, but it is saved.
    SetWindowText(GetDlgItem(dialog, 355), "Talgarth");
    // The notification is sent explicitly, so the disabled button below means that the dialog took
    // the change and ignored it, not that it never heard of it.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(355, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 355)));
    EXPECT_FALSE(::Enabled(dialog, 10172));
    Click(dialog, 356);
    EXPECT_TRUE(::Enabled(dialog, 10172));
    Click(dialog, 1032);
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FTaskOptionsDialog().DoModal(), IDOK);
  EXPECT_EQ(StoredStart(), "Talgarth");
  EXPECT_EQ(Stored("TASK", "BuildFlags"), "2") << "only the flag's bit cleared";
  EXPECT_EQ(Stored("TASK", "NameType"), "1");
  // Each click enables Save.
  for (int id : {356, 1031, 1032}) {
    // A new dialog for each id, so one click's effect can't carry over to the next. NameType is 1
    // by now, so clicking 1032 picks what is already chosen and still enables Save.
    WhenNextDialogStarts([id](HWND dialog) {
      Click(dialog, id);
      EXPECT_TRUE(::Enabled(dialog, 10172)) << id;
      return IDCANCEL;
    });
    FTaskOptionsDialog().DoModal();
  }
}

// Each browser script is set inside the outer script, just before the click that opens the
// browser. That click returns only once the browser has closed, so the lines after it see the
// result.
TEST_F(TaskOptions, BrowseSetsTheChosenStartAndAnEmptyChoiceChangesNothing) {
  manager.WriteChartString("Start", "Brecon");
  WhenNextDialogStarts([](HWND dialog) {
    // Closed without a choice: nothing changes.
    WhenNextDialogStarts([](HWND browser) {
      // Searching backwards from position 0 tests for a prefix, so the caption may go on after
      // "Waypoints".
      EXPECT_EQ(Caption(browser).rfind("Waypoints", 0), 0u) << Caption(browser);
      return IDCANCEL;
    });
    Click(dialog, 10267);
    EXPECT_EQ(ItemText(dialog, 355).str(), "Brecon");
    EXPECT_FALSE(::Enabled(dialog, 10172));

    Click(dialog, 1032);  // set before browsing, kept after it
    WhenNextDialogStarts([](HWND browser) {
      TypeKeys(browser, "LAS");
      Click(browser, FWaypointBrowser::kCloseId);
      return 0;
    });
    Click(dialog, 10267);
    EXPECT_EQ(ItemText(dialog, 355).str(), "Lasham");
    EXPECT_EQ(ItemText(dialog, 354).str(), "Lasham");
    EXPECT_TRUE(Ticked(dialog, 1032));
    EXPECT_TRUE(::Enabled(dialog, 10172));
    // A choice moves both the focus and the default button from browsing to 10172.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 10172));
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, 10172);
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FTaskOptionsDialog().DoModal(), IDOK);
  EXPECT_EQ(StoredStart(), "Lasham");
  EXPECT_EQ(Stored("TASK", "NameType"), "1");
}

TEST_F(TaskOptions, TheZoneButtonsOpenTheirDefaultsDialogsOverIt) {
  struct Case {
    int button;
    const char* caption;
    INT_PTR answer;
  };
  for (const Case& c : {Case{3, "Start Zone Defaults", IDCANCEL},
                        Case{4, "Turn Point Zone Defaults", FZoneDefaultsDialog::kSaveButton},
                        Case{5, "Finish Defaults", IDCANCEL}}) {
    // Filled in by the inner script and checked after it has ended, so both are declared outside
    // the two scripts.
    std::string nested;
    HWND owner = nullptr;
    WhenNextDialogStarts([&](HWND dialog) {
      WhenNextDialogStarts([&](HWND defaults) {
        nested = Caption(defaults);
        owner = GetWindow(defaults, GW_OWNER);
        EXPECT_FALSE(IsWindowEnabled(dialog)) << "modal over Task Options";
        // Only the turn point case saves. It resets to the standard values first, and the
        // TurnPointRadius looked up after the loop comes from this save.
        if (c.answer == FZoneDefaultsDialog::kSaveButton) {
          Click(defaults, FZoneDefaultsDialog::kStandardButton);
          Click(defaults, FZoneDefaultsDialog::kSaveButton);
        }
        return static_cast<int>(IDCANCEL);
      });
      Click(dialog, c.button);
      EXPECT_TRUE(IsWindow(dialog)) << "Task Options stays open";
      EXPECT_EQ(owner, dialog);
      EXPECT_FALSE(::Enabled(dialog, 10172)) << "the nested result changes nothing here";
      return IDCANCEL;
    });
    EXPECT_EQ(FTaskOptionsDialog().DoModal(), IDCANCEL);
    EXPECT_EQ(nested, c.caption) << c.button;
  }
  // The turn points' defaults were saved by their own dialog.
  EXPECT_NE(Stored("TASK", "TurnPointRadius"), "<absent>");
}

}  // namespace
