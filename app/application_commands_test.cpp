// The application's own commands and update rules, sent and read as the main frame's menus and
// keys send and read them.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_test_fixture.h"
#include "app/string_ids.h"
#include "foundation/string_option.h"
#include "logbook/logbook.h"
#include "messages/update_hints.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/win/dialog_template.h"
#include "shell/tool_manager.h"
#include "tasks_ui/task_browse_dialog.h"
#include "waypoints_ui/waypoint_record_dialog.h"
#include "waypoints/waypoints.h"

namespace {

// Sends command ids to the main frame and reads menu item states back through the
// DocumentCommandTest helpers, then checks what came out: hints to the views, message boxes, file
// dialogs and beeps. Answers for file dialogs and modal dialogs are scripted before the command
// that opens them, because Command() returns only after the dialog has ended. Hints() and Beeps()
// empty their record when read, so a call whose result is dropped clears what earlier steps left
// behind.
constexpr UINT kLogbookCommands[] = {32874, 32875, 32854, 40012, 40019};
// The order counts: the logbook test sends element 0 as New and element 1 as Select.
constexpr UINT kLogbookFileCommands[] = {32849, 32850};
constexpr UINT kLogbookExport = 40117;

class ApplicationCommands : public DocumentCommandTest {
 protected:
  // The chart "North" current, given a new waypoint file through Waypoint > File > New.
  void UseChartWithWaypoints() {
    // The fixture's SetUp() has already called manager.Load(), so the chart list is written here
    // and loaded a second time before "North" can be selected.
    std::ofstream(programFolder.File("Charts.ini"))
        << "[North]\r\nDefinition = North,2,(0,0),(0,0),200000,200000,100000,100000,1024,1024\r\n";
    ASSERT_TRUE(manager.Load());
    manager.Select("North", TRUE);
    platform::testing::ChooseFiles({programFolder.File("club.wpt")});
    Command(kCmdNewWaypointFile);
    ASSERT_NE(document.GetChartWaypoints(), nullptr);
    // Message boxes and hints caused by the new waypoint file are dropped, so that a test counts
    // only what its own commands bring about.
    platform::testing::ForgetShownMessageBoxes();
    Hints();
  }
};

TEST_F(ApplicationCommands, TheTraceFlagsKeyBeepsAndChangesNothing) {
  Beeps();
  Command(kCmdTraceFlags);
  EXPECT_EQ(Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
  EXPECT_TRUE(Hints().empty());
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  EXPECT_TRUE(platform::testing::ShownFileDialogs().empty());
  EXPECT_EQ(document.GetActivity(), 0);
  EXPECT_EQ(document.GetCurrentFlight(), nullptr);
}

TEST_F(ApplicationCommands, FileOpenAsksForAFlightUnderItsRememberedFolderAndACancelOpensNothing) {
  const std::string folder = programFolder.File("flights");
  std::filesystem::create_directories(folder);
  const std::string last = folder + "/last.fli";
  std::ofstream(last, std::ios::binary) << "flight";
  // The option holds the whole path of a file, not just its folder, and the prompt is expected to
  // come up with exactly that path as its file name.
  ASSERT_TRUE(FStringOption("PATHS", "Flight", CString()).SetValue(last.c_str()));
  platform::testing::CancelNextFileDialog();
  Command(kCmdFileOpen);
  const auto dialogs = platform::testing::ShownFileDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, "Select Flight to Open");
  EXPECT_FALSE(dialogs[0].save);
  EXPECT_EQ(dialogs[0].fileName, last) << "the prompt starts at the flight opened last";
  EXPECT_EQ(document.GetCurrentFlight(), nullptr);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty()) << "the empty path is no error";
}

TEST_F(ApplicationCommands, LogbookCommandsNeedALogbookExportIsNeverEnabledAndAFailedSelectLeavesNone) {
  ASSERT_EQ(app.GetLogbook(), nullptr);
  for (UINT id : kLogbookCommands) EXPECT_FALSE(Enabled(id)) << id;
  // Item(id, false) hands the update rule a greyed item, so an enabled result proves the rule
  // enabled it. Enabled() starts from an enabled item, so false proves the rule greyed it.
  for (UINT id : kLogbookFileCommands) EXPECT_TRUE(Item(id, false).enabled) << id;
  EXPECT_FALSE(Enabled(kLogbookExport));

  const std::string path = programFolder.File("pilot.lbk");
  platform::testing::ChooseFiles({path});
  Command(kLogbookFileCommands[0]);  // Logbook > File > New
  ASSERT_NE(app.GetLogbook(), nullptr);
  for (UINT id : kLogbookCommands) EXPECT_TRUE(Item(id, false).enabled) << id;
  EXPECT_FALSE(Enabled(kLogbookExport)) << "even with a logbook";

  const std::string broken = programFolder.File("broken.lbk");
  std::ofstream(broken, std::ios::binary) << "not a logbook";
  // The file exists but its contents are no logbook, so the command gets past the prompt and fails
  // while loading. By then the logbook opened above has been given up.
  platform::testing::ChooseFiles({broken});
  Command(kLogbookFileCommands[1]);  // Logbook > File > Select
  EXPECT_EQ(app.GetLogbook(), nullptr) << "the logbook that was open is gone too";
  for (UINT id : kLogbookCommands) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(ApplicationCommands, TaskTemplatesAndTaskOptionsAreGreyedWhileATaskIsDefinedOrAdjusted) {
  UseChartWithWaypoints();
  struct Case {
    int activity;
    bool enabled;
  };
  // Activities 1 and 2 grey both items. Activities 3 and 4 are in the table to show that the rule
  // does not simply grey everything but 0.
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
    document.GetProcessManager()->SetCurrentProcess(c.activity, nullptr);
    EXPECT_EQ(Enabled(CTaskBrowseDlg::kCommand), c.enabled) << "activity " << c.activity;
    EXPECT_EQ(Enabled(kCmdOptionsTask), c.enabled) << "activity " << c.activity;
  }
  document.GetProcessManager()->SetCurrentProcess(0, nullptr);
}

TEST_F(ApplicationCommands, WaypointNewNeedsChartWaypointsAndOnlyItsSaveSendsHint47) {
  EXPECT_FALSE(Enabled(kCmdWaypointNew));
  UseChartWithWaypoints();
  EXPECT_TRUE(Enabled(kCmdWaypointNew));
  struct Case {
    int end;
    std::vector<std::pair<LPARAM, LPARAM>> hints;
  };
  // The same dialog is ended twice: by Cancel, which must send no hint, and by the save id, which
  // must send one hint whose object is 0.
  for (const Case& c : {Case{IDCANCEL, {}}, Case{FWaypointRecordDialog::kSaveId, {{kHintWaypointsChanged, 0}}}}) {
    UINT shown = 0;
    // The callback's return value ends the dialog. The flag stays 0 both when no dialog starts and
    // when the one that starts lacks the label, so the check for 1 covers the two cases.
    platform::testing::WhenNextDialogStarts([&shown, &c](HWND dialog) {
      shown = ::GetDlgItem(dialog, FWaypointRecordDialog::kLabelId) != nullptr;
      return c.end;
    });
    Command(kCmdWaypointNew);
    EXPECT_EQ(shown, 1u);
    EXPECT_EQ(Hints(), c.hints) << "dialog end " << c.end;
  }
}

// Each option item runs its own template's dialog modally, and nothing else happens.
TEST_F(ApplicationCommands, EachOptionCommandRunsTheDialogOfItsTemplate) {
  struct Case {
    UINT command;
    int templateId;
  };
  for (const Case& c : {Case{kCmdOptionsReplay, 105}, Case{kCmdOptionsThermal, 1030}, Case{kCmdOptionsImport, 215},
                        Case{kCmdOptionsTextImport, 208}, Case{kCmdOptionsIgcImport, 212}, Case{kCmdOptionsTask, 218},
                        Case{kCmdOptionsUnits, 1032}, Case{kCmdOptionsPrint, 1241}}) {
    const platform::DialogTemplate* expected = platform::FindDialogTemplate(c.templateId);
    ASSERT_NE(expected, nullptr) << c.templateId;
    int starts = 0;
    std::string caption;
    std::vector<int> missing;
    // The callback only collects what it sees and cancels the dialog; the checks follow after
    // Command(). With no dialog started, the count stays 0 and the caption empty.
    platform::testing::WhenNextDialogStarts([&](HWND dialog) {
      ++starts;
      char text[128] = {};
      ::GetWindowText(dialog, text, sizeof text);
      caption = text;
      // Static items share the id 0xFFFF, which is -1 in sixteen bits, so GetDlgItem() could not
      // tell one from another. They are skipped, and the other positive ids must each have a
      // control.
      for (const auto& item : expected->items)
        if (item.id > 0 && item.id != 0xFFFF && !::GetDlgItem(dialog, item.id)) missing.push_back(item.id);
      return IDCANCEL;
    });
    EXPECT_TRUE(Enabled(c.command)) << c.templateId;
    Command(c.command);
    EXPECT_EQ(starts, 1) << c.templateId;
    EXPECT_EQ(caption, expected->caption) << c.templateId;
    EXPECT_TRUE(missing.empty()) << c.templateId;
    EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty()) << c.templateId;
    EXPECT_TRUE(platform::testing::ShownFileDialogs().empty()) << c.templateId;
    EXPECT_TRUE(Hints().empty()) << c.templateId;
  }
}

}  // namespace
