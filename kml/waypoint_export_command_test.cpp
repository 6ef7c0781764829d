// The waypoint export command: the path asked for, the writer of its type, and what the pilot
// is told on success and failure.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/testing/file_bytes.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/modal_script.h"
#include "ui/status_bar_progress.h"
#include "waypoints/waypoint_export.h"
#include "waypoints_ui/waypoint_export_test_support.h"

namespace {

// With no waypoints each writer still succeeds and leaves its header: one line for CSV and CUP,
// two for the WinPilot file.
TEST_F(WaypointExport, AnEmptyTableGivesTheHeadersOnly) {
  struct Case {
    const char* file;
    size_t lines;
  };
  for (const Case& c : {Case{"e.csv", 1}, Case{"e.cup", 1}, Case{"e.dat", 2}})
    EXPECT_TRUE(table->ExportTo(Path(c.file).c_str())) << c.file;
  EXPECT_EQ(ReadLines(Path("e.csv")).size(), 1u);
  EXPECT_EQ(ReadLines(Path("e.cup")).size(), 1u);
  EXPECT_EQ(ReadLines(Path("e.dat")).size(), 2u);
  const auto boxes = TakeBoxes();
  ASSERT_FALSE(boxes.empty());
  // The three exports share one list of boxes, so the last one belongs to e.dat, the last case of
  // the loop.
  EXPECT_EQ(boxes.back(), "I0121  0 waypoints exported to file '" + Path("e.dat") + "'");
}

TEST_F(WaypointExport, TheCommandWritesTheTypeOfThePathChosen) {
  InsertThree();
  // The answer must be scripted before Export runs, since the dialog is asked for inside it.
  platform::testing::CancelNextFileDialog();
  table->Export();
  EXPECT_TRUE(TakeBoxes().empty()) << "cancelled: nothing written or said";
  platform::testing::ChooseFiles({Path("chosen.cup")});
  table->Export();
  const auto dialogs = platform::testing::ShownFileDialogs();
  // The cancelled dialog counts too, so index 1 is the one that was answered.
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[1].title, "Select Path for Export");
  EXPECT_TRUE(dialogs[1].save);
  // One header line and three waypoints make the four lines.
  EXPECT_EQ(ReadLines(Path("chosen.cup")).size(), 4u);
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"I0121  3 waypoints exported to file '" + Path("chosen.cup") + "'"}));
}

TEST_F(WaypointExport, AFailedExportKeepsTheOldFileAndSaysSo) {
  InsertThree();
  const std::string old = WriteFile("old.csv", "kept\r\n");
  app.SetDictionary(nullptr);  // no record format: the CSV writer cannot start
  EXPECT_FALSE(table->ExportTo(old.c_str()));
  // The old bytes can only survive if the writer fails before it touches the target file.
  EXPECT_EQ(ReadBytes(old), "kept\r\n");
  const auto boxes = TakeBoxes();
  // Exactly one box: the warning of ExportTo, with no second message from the writer.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "W0200  Warning - 'Export' command failed\n\nExport from 'club.wpt' to '" + old +
                          "' did not complete");
  // These call the writer directly, past ExportTo, with a folder that does not exist, an empty
  // path and no table.
  EXPECT_FALSE(FWaypointExportCUP(Path("missing/out.cup").c_str(), table.get(), StatusBarProgress()).Export());
  EXPECT_FALSE(FWaypointExportCUP(CString(), table.get(), StatusBarProgress()).Export());
  EXPECT_FALSE(FWaypointExportCUP(Path("x.cup").c_str(), nullptr, StatusBarProgress()).Export());
  // A missing table has to be refused before the file is created, or an empty x.cup would be left
  // behind.
  EXPECT_FALSE(std::filesystem::exists(Path("x.cup")));
}

}  // namespace
