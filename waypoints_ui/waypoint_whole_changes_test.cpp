// The waypoint table's file through changes that fail part way: a waypoint renamed into another
// block and a merge, each killed at every one of its file writes in turn, and a merge stopped by
// its error limit. The file read back is always the table before the change or after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/dword_option.h"
#include "platform/testing/modal_script.h"
#include "storage/test_killed_changes.h"
#include "storage/table_cursor.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints/waypoint_merge.h"
#include "waypoints_ui/waypoint_merge_windows.h"
#include "waypoints_ui/waypoint_test_support.h"

namespace {

std::string Name(const char* prefix, int n) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%05d", prefix, n);
  return text;
}

class WaypointWholeChanges : public WaypointTableTest {
 protected:
  void SetUp() override {
    WaypointTableTest::SetUp();
    path_ = programFolder.File("club.wpt");
    auto table = NewTable();
    FRecordTable::ChangeTogether together(table.get());
    // Three blocks of 74.
    for (int n = 0; n < 160; ++n)
      ASSERT_EQ(table->InsertRecord(Record(Name("W", n).c_str(), Name("L", n).c_str(), 51.0, -1.0), 0),
                FRecordTable::kResultInserted);
    ASSERT_TRUE(together.Finish(TRUE));
  }
  // The names the file holds, in table order.
  std::vector<std::string> Names() const {
    FWaypoints table(path_.c_str());
    if (!table.Load()) return {"not loaded"};
    std::vector<std::string> names;
    CTableCursor cursor(&table, 0);
    while (cursor.Next()) names.push_back(CWaypointRecord::ReadWaypoint(cursor.GetRecord()).GetName().GetString());
    return names;
  }
  // Killed at every file write in turn, the change leaves the table before or after.
  void ExpectWholeAtEveryKill(const std::vector<std::string>& before, const std::vector<std::string>& after,
                              const std::function<bool()>& change) {
    ::ExpectWholeAtEveryKill<std::vector<std::string>>(programFolder.Path(), path_, before, after,
                                                       [this] { return Names(); }, change);
  }
  static FWaypointMergeSettings Columns() {
    FWaypointMergeSettings settings;
    settings.columns.SplitAtChars("LABEL,NAME,LATITUDE,LONGITUDE", ",", FALSE, FALSE);
    settings.coordinateFormat = 29;
    return settings;
  }
  // A CSV file of merged waypoints M00000 onwards, with bad lines where asked.
  std::string MergeFile(int count, int badFrom) {
    std::string csv;
    for (int n = 0; n < count; ++n)
      csv += Name("X", n) + "," + (n >= badFrom ? std::string() : Name("M", n)) + ",51 11.250 N,001 01.950 W\r\n";
    return WriteFile("merge.csv", csv);
  }

  std::string path_;
};

TEST_F(WaypointWholeChanges, AWaypointRenamedIntoAnotherBlockKilledAtEveryWriteIsInOnePlaceOnly) {
  const std::vector<std::string> before = Names();
  ASSERT_EQ(before.size(), 160u);
  std::vector<std::string> after(before.begin() + 1, before.end());
  after.push_back("Z00000");
  ExpectWholeAtEveryKill(before, after, [this] {
    FWaypoints table(path_.c_str());
    return table.Load() && table.GoToRecord(1) &&
           table.InsertRecord(Record("Z00000", "L00000", 51.0, -1.0), FWaypoints::kInsertRemoveCurrent) ==
               FRecordTable::kResultInserted;
  });
}

TEST_F(WaypointWholeChanges, AMergeKilledAtEveryWriteIsInTheTableWholeOrNotAtAll) {
  const std::vector<std::string> before = Names();
  const std::string csv = MergeFile(20, 20);
  // The merged names sort before the table's.
  std::vector<std::string> after;
  for (int n = 0; n < 20; ++n) after.push_back(Name("M", n));
  after.insert(after.end(), before.begin(), before.end());
  ExpectWholeAtEveryKill(before, after, [&] {
    // The summary box that follows the file work would be painted through Qt's drawing threads,
    // which earlier tests started in the parent and a forked child lacks (it would wait for them
    // for ever): the child ends there instead.
    platform::testing::WhenNextModalLoopStarts([]() -> int { std::_Exit(0); });
    FWaypoints table(path_.c_str());
    if (!table.Load()) return false;
    FWaypointMerge merge(csv.c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows());
    merge.Merge(&table, Columns());
    return merge.GetInserted() == 20;
  });
}

TEST_F(WaypointWholeChanges, AMergeStoppedByItsErrorLimitLeavesTheTableAsItWas) {
  const std::vector<std::string> before = Names();
  const std::string bytes = ReadBytes(path_);
  FDwordOption("WAYPOINTS", "ErrorLimit", 50).SetValue(2);
  FWaypoints table(path_.c_str());
  ASSERT_TRUE(table.Load());
  FWaypointMerge merge(MergeFile(30, 20).c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows());
  merge.Merge(&table, Columns());
  EXPECT_EQ(merge.GetStopCode(), FWaypointMerge::kErrorLimit);
  EXPECT_EQ(merge.GetInserted(), 0);
  EXPECT_EQ(table.CountRecords(), 160);
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(ReadBytes(path_), bytes);
}

}  // namespace
