// The label index finds the free labels a walk of the table finds, as the table changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints/waypoint_merge.h"
#include "waypoints_ui/waypoint_merge_windows.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_table_cursor.h"
#include "waypoints_ui/waypoint_test_support.h"
#include "waypoints/waypoints.h"

namespace {

namespace fs = std::filesystem;

class FreeLabel : public WaypointTableTest {
 protected:
  // The index's label for the name, checked against a walk of the whole table.
  CString Checked(const CString& name) {
    const CString walked = FreeLabelAmong(table.get(), {}, name);
    const CString indexed = table->FreeLabelFor(name);
    EXPECT_EQ(indexed, walked) << name.GetString();
    return indexed;
  }

  void Insert(const CString& name, const CString& label) {
    ASSERT_NE(table->InsertRecord(Record(name.GetString(), label.GetString(), 51.2, -1.0), 0),
              FRecordTable::kResultFailed)
        << name.GetString() << " " << label.GetString();
  }

  void SetUp() override {
    WaypointTableTest::SetUp();
    table = NewTable();
  }

  std::unique_ptr<FWaypoints> table;
};

TEST_F(FreeLabel, NumberedLabelsSkipThoseOthersHoldAndReturnWhenLetGo) {
  Insert("Airstrip One", "AIRSTRIP");
  Insert("Someone Else", "airSTRI2");  // case ignored
  EXPECT_EQ(Checked("Airstrip Two"), "Airstri3");
  Insert("Airstrip Two", "Airstri3");
  EXPECT_EQ(Checked("Airstrip Two"), "Airstri3");  // its own label
  EXPECT_EQ(Checked("Airstrip Three"), "Airstri4");
  Insert("Someone Else", "ELSE");  // lets go of the second try
  EXPECT_EQ(Checked("Airstrip Three"), "Airstri2");
  EXPECT_EQ(Checked("   "), "");
}

// Names of a few starts, a fifth without a code, a tenth repeating an earlier line with a
// new code now and then, codes that look like numbered tries.
TEST_F(FreeLabel, AGeneratedMergeOrderGivesTheLabelsTheWalkGives) {
  const char* starts[] = {"Airstrip ", "Farm ", "Reservoir North ", "0 Mast "};
  std::vector<std::pair<CString, CString>> lines;
  for (int k = 0; k < 600; ++k) {
    CString name = CString(starts[k % 4]) + CString(std::to_string(k / 4));
    CString label = k % 5 == 0 ? CString() : CString("C" + std::to_string(k));
    if (k % 10 == 9) {
      name = lines[static_cast<std::size_t>(k * 7 % (k - 1))].first;
      if (k % 20 == 9) label = CString("Airstr" + std::to_string(k % 50));
    }
    if (k % 37 == 0) label = CString("airstr" + std::to_string(k % 13 + 2));
    lines.emplace_back(name, label);
    Insert(name, label.IsEmpty() ? Checked(name) : label);
  }
}

TEST_F(FreeLabel, TheRepositorysCupFilesGiveTheLabelsTheWalkGives) {
  const fs::path folder = SKORVELAN_SOURCE_DIR "/waypoints_ui/testdata/real";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".cup") continue;
    ++files;
    table = NewTable(entry.path().stem().string() + ".wpt");
    FWaypointMerge(entry.path().string().c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows()).Merge(table.get(), {});
    std::vector<CString> names;
    FWaypointTableCursor cursor(table.get());
    while (cursor.Next()) names.push_back(cursor.GetWaypointRecord()->GetName());
    ASSERT_FALSE(names.empty()) << entry.path();
    for (const CString& name : names) {
      Checked(name);
      Checked(name + CString(" Nord"));
    }
  }
  EXPECT_EQ(files, 4);
}

}  // namespace
