// The readers of waypoint files: CUP and CSV files merged into a table, fed mutated files by the
// fuzz driver. Each is read, its faults counted or reported, within its budget, and every record
// that went in has a sound position.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messages/test_fuzz.h"
#include "graphics/test_application.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints/waypoint_export.h"
#include "waypoints/waypoint_merge.h"
#include "waypoints_ui/waypoint_merge_windows.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_table_cursor.h"
#include "waypoints_ui/waypoint_test_support.h"

namespace {

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;

namespace fs = std::filesystem;

class WaypointReadersFuzz : public WaypointTableTest {
 protected:
  // Two waypoints with every column set, written by the program in its own formats.
  std::unique_ptr<FWaypoints> Written() {
    auto table = NewTable("written.wpt");
    CWaypointRecord lasham = Record("Lasham", "LAS", 51.1875, -1.0325);
    lasham.SetNumber("250");
    lasham.SetType("AT,5");
    lasham.SetSource("BGA");
    lasham.SetElevation(CString("185.928"));
    lasham.SetExactPoint("Hangar (east)");
    lasham.SetDescription("Gliding, \"all\" week\nand more");
    EXPECT_EQ(table->InsertRecord(lasham, 0), FRecordTable::kResultInserted);
    CWaypointRecord south = Record("Sydney \"Opera\"", "OPERA", -33.85695, 151.215267);
    south.SetType("T");
    EXPECT_EQ(table->InsertRecord(south, 0), FRecordTable::kResultInserted);
    return table;
  }

  // Merges the bytes as the named file into a new table; every record in it is sound.
  FuzzVerdict Merge(const std::string& name, const std::string& bytes, const FWaypointMergeSettings& settings) {
    // A new file, not the last one cut to nothing: that would be flushed to the disk as it closes.
    std::filesystem::remove(programFolder.File("merged.wpt"));
    auto table = NewTable("merged.wpt");
    platform::testing::EndNextDialogUnpainted(IDOK);
    const std::string path = programFolder.File(name);
    platform::testing::WriteBytes(path, bytes);
    FWaypointMerge merge(path.c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows());
    merge.Merge(table.get(), settings);
    platform::testing::ResetModalScript();
    CheckRecords(*table);
    // Every stop, a file that holds no line among them, is logged with its reason and counts.
    return FuzzVerdict::kRead;
  }

  // Mutated CSV files, from a hand-written file and one the program exported, merged by the
  // settings' columns.
  void FuzzCsv(const FWaypointMergeSettings& settings) {
    std::vector<std::string> seeds = {
        "LAS,lasham,51 11.250 N,001 01.950 W,1000ft\r\nNYM,,51 42.810 N,002 17.028 W,300m\r\n"
        "LONGLABEL9,Parham,50 55.500 N,000 28.500 W,300\r\nODI,Odiham,51 99.000 N,000 56.568 W,\r\n"
        "SHORT,Short line\r\n\"Q,1\",\"Quoted \"\"name\"\"\",33 51.417 S,151 12.916 E,4m\r\n"};
    {
      const auto table = Written();
      const std::string out = programFolder.File("written.csv");
      ASSERT_TRUE(FCSVWaypointExport(out.c_str(), table.get(), StatusBarProgress()).Export());
      seeds.push_back(ReadBytes(out));
    }
    const auto result =
        FuzzReader(seeds, [&](const std::string& input) { return Merge("fuzz.csv", input, settings); }, 150);
    EXPECT_TRUE(result.failures.empty()) << result.Describe();
  }

  static void CheckRecords(FWaypoints& table) {
    FWaypointTableCursor cursor(&table);
    while (cursor.Next()) {
      const FGeoPoint at = cursor.GetWaypoint().GetGeoPoint();
      ASSERT_TRUE(std::abs(at.GetLatitude()) <= 90 && std::abs(at.GetLongitude()) <= 180)
          << at.GetLatitude() << ", " << at.GetLongitude();
    }
  }
};

TEST_F(WaypointReadersFuzz, CupFiles) {
  std::vector<std::string> seeds;
  for (const char* file : {"test.cup", "waypoints.cup", "waypoints2.cup", "waypoints3.cup"}) {
    std::string bytes =
        messages_testing::ReadBytes((fs::path(SKORVELAN_SOURCE_DIR "/waypoints_ui/testdata/real") / file).string());
    ASSERT_FALSE(bytes.empty()) << file;
    // The long sample's first rows and its task section: each record merged costs a table write.
    if (bytes.size() > 2500) bytes = bytes.substr(0, bytes.rfind('\n', 1500) + 1) + bytes.substr(bytes.find("-----Related"));
    seeds.push_back(bytes);
  }
  {
    const auto table = Written();
    const std::string out = programFolder.File("written.cup");
    ASSERT_TRUE(FWaypointExportCUP(out.c_str(), table.get(), StatusBarProgress()).Export());
    seeds.push_back(ReadBytes(out));
  }
  const FWaypointMergeSettings settings;
  const auto result = FuzzReader(seeds, [&](const std::string& input) { return Merge("fuzz.cup", input, settings); }, 200);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

// CSV files read by the columns the program exports, every one named.
TEST_F(WaypointReadersFuzz, CsvFilesInTheExportedColumns) {
  FWaypointMergeSettings exported;
  exported.columns.SplitAtChars("LABEL,NAME,NUMBER,TYPE,SOURCE,EXACTPOINT,DESCRIPTION,LATITUDE,LONGITUDE,ELEVATION", ",",
                                FALSE, FALSE);
  FuzzCsv(exported);
}

// CSV files read by five columns a user typed.
TEST_F(WaypointReadersFuzz, CsvFilesInTypedColumns) {
  FWaypointMergeSettings typed;
  typed.columns.SplitAtChars("LABEL,NAME,LATITUDE,LONGITUDE,ELEVATION", ",", FALSE, FALSE);
  FuzzCsv(typed);
}

}  // namespace
