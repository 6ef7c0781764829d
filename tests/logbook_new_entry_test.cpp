// Logbook > New Entry for a flight flown without a task, as a pilot makes it: the sample flight
// imported onto a chart whose waypoints hold the site it took off at.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "logbook_ui/logbook_entry_dialog.h"
#include "platform/testing/modal_script.h"
#include "tasks/task.h"
#include "tests/briefing_task_program.h"

namespace {

class LogbookNewEntry : public running_program::BriefingTaskProgram {};

// Lasham's waypoint lies some 100 m from the sample flight's take-off: the new entry's launch
// site is the site's name, title-cased as a task's start would give it.
TEST_F(LogbookNewEntry, AFlightWithoutATaskFillsTheSiteItTookOffAt) {
  FSkorvelanDoc* document = StartWithSites();
  ASSERT_NE(document, nullptr);
  const FTask* task = document->GetCurrentTask();
  ASSERT_TRUE(!task || task->GetPointCount() < 2) << "no task of two points";
  const std::string copy = programFolder.File("lasham.igc");
  std::filesystem::copy_file(SKORVELAN_SOURCE_DIR "/data/sample_flight_lasham.igc", copy);
  Import(copy);
  ASSERT_NE(document->GetCurrentFlight(), nullptr);
  std::string site = "not shown";
  platform::testing::WhenNextDialogStarts([&site](HWND dialog) {
    char text[64] = {};
    ::GetDlgItemText(dialog, FLogbookEntryDialog::kLaunchSiteId, text, sizeof text);
    site = text;
    SavePng(dialog, "logbook_new_entry.png");
    return IDCANCEL;
  });
  Command(kCmdLogbookNewEntry);
  EXPECT_EQ(site, "Lasham");
}

}  // namespace
