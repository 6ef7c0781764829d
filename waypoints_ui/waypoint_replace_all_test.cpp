// Waypoint > Replace all through a work file put in the table's place: a symbolic link keeps
// being one, a save ended at any of its file calls leaves the old table or the new one and no
// work file that the next start keeps or the waypoint file prompt lists, and a failure names the
// pilot's file with the system's cause.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/file_definitions.h"
#include "platform/sys/fault_points.h"
#include "platform/testing/fault_runs.h"
#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "storage/table_cursor.h"
#include "waypoints/waypoint_record_list.h"
#include "waypoints_ui/waypoint_test_support.h"

namespace {

namespace fault_points = platform::fault_points;

class WaypointReplaceAll : public WaypointTableTest {
 protected:
  void SetUp() override {
    WaypointTableTest::SetUp();
    std::filesystem::create_directory(programFolder.File("kept"));
    target_ = programFolder.File("kept/club.wpt");
    FWaypoints table(target_.c_str());
    ASSERT_TRUE(table.CreateFile());
    for (const char* name : {"Lasham", "Odiham", "Popham"})
      ASSERT_EQ(table.InsertRecord(Record(name, name, 51.1875, -1.0325), 0), FRecordTable::kResultInserted);
    link_ = programFolder.File("club.wpt");
    std::filesystem::create_symlink(target_, link_);
    replacements_.Add(new CWaypointRecord(Record("Alton", "ALT", 51.15, -0.97)));
    replacements_.Add(new CWaypointRecord(Record("Parham", "PAR", 50.925, -0.475)));
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox& box) {
      return box.text.rfind("Q1783", 0) == 0 ? IDYES : IDOK;
    });
  }

  static std::vector<std::string> Names(const std::string& path) {
    FWaypoints table(path.c_str());
    if (!table.Load()) return {"not loaded"};
    std::vector<std::string> names;
    CTableCursor cursor(&table, 0);
    while (cursor.Next()) names.push_back(CWaypointRecord::ReadWaypoint(cursor.GetRecord()).GetName().str());
    return names;
  }

  BOOL ReplaceAll() {
    FWaypoints table(link_.c_str());
    return table.Load() && table.ReplaceAllRecords(replacements_);
  }

  // The names in the folders that are not the table, its task store or the link.
  std::vector<std::string> Others() const {
    std::vector<std::string> others;
    for (const char* folder : {"", "kept"}) {
      for (const auto& entry : std::filesystem::directory_iterator(programFolder.File(folder))) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() && name != "club.wpt" && name != "club.tsk") others.push_back(name);
      }
    }
    return others;
  }

  const std::vector<std::string> before_{"Lasham", "Odiham", "Popham"};
  const std::vector<std::string> after_{"Alton", "Parham"};
  std::string target_;
  std::string link_;
  FWaypointRecordList replacements_;
};

TEST_F(WaypointReplaceAll, TheLinkStaysALinkAndTheFileItLeadsToTakesTheNewTable) {
  ASSERT_TRUE(ReplaceAll());
  EXPECT_TRUE(std::filesystem::is_symlink(link_));
  EXPECT_EQ(Names(target_), after_);
  EXPECT_EQ(Names(link_), after_);
  EXPECT_TRUE(Others().empty()) << Others().front();
}

// Ended at each of its file calls in turn, the next start of the program finds the old table
// (the rename that puts the new one in place is the last call) and no work file: none that the
// waypoint file prompt would offer as a table. Run to its end, the new table.
TEST_F(WaypointReplaceAll, EndedAtEveryFileCallTheTableIsTheOldAndTheNextStartLeavesNoWorkFile) {
  const std::string bytes = ReadBytes(target_);
  const CString prompted = "." + GetFileDefinitions()->GetExtension(kFileTypeWaypoint);
  int k = 1;
  for (;; ++k) {
    SCOPED_TRACE("ended at call " + std::to_string(k));
    std::ofstream(target_, std::ios::binary | std::ios::trunc) << bytes;
    const bool ended = platform::testing::EndsAtCall(k, programFolder.Path().c_str(), [this] { ReplaceAll(); });
    EXPECT_TRUE(platform::testing::RunsInNewProcess([this] {
      FWaypoints table(link_.c_str());
      return table.Load() != 0;
    }));
    for (const std::string& name : Others())
      ADD_FAILURE() << name << " left beside the table"
                    << (std::filesystem::path(name).extension() == prompted.str() ? ", which the prompt offers" : "");
    const std::vector<std::string> now = Names(link_);
    if (!ended) {
      EXPECT_EQ(now, after_);
      break;
    }
    EXPECT_EQ(now, before_);
    ASSERT_LT(k, 1000);
  }
  EXPECT_GT(k, 3);
  EXPECT_TRUE(std::filesystem::is_symlink(link_));
}

// A full disk, a failing disk and a rename the system refuses: the old table stays, and the
// message names the file the pilot chose with the cause, never the work file.
TEST_F(WaypointReplaceAll, AFailureLeavesTheOldTableAndNamesThePilotsFileWithTheCause) {
  struct Case {
    int error;
    unsigned calls;
    const char* shown;
  };
  for (const Case& c : {Case{ENOSPC, fault_points::write, "E0312"}, Case{EIO, fault_points::flush, "E0312"},
                        Case{EXDEV, fault_points::rename, "E0352"}, Case{EIO, fault_points::rename, "E0352"}}) {
    SCOPED_TRACE(std::string(c.shown) + " " + std::to_string(c.error));
    platform::testing::ForgetShownMessageBoxes();
    fault_points::Arm(1, c.error, programFolder.Path().c_str(), c.calls);
    EXPECT_FALSE(ReplaceAll());
    fault_points::Disarm();
    EXPECT_EQ(Names(link_), before_);
    EXPECT_TRUE(Others().empty()) << Others().front();
    const auto boxes = platform::testing::ShownMessageBoxes();
    ASSERT_FALSE(boxes.empty());
    const std::string text = boxes.back().text;
    EXPECT_EQ(text.rfind(c.shown, 0), 0u) << text;
    EXPECT_NE(text.find("'" + link_ + "'"), std::string::npos) << text;
    EXPECT_EQ(text.find(".part"), std::string::npos) << text;
    if (c.calls == fault_points::rename) {
      EXPECT_NE(text.find(c.error == EXDEV ? "Invalid cross-device link" : "Input/output error"), std::string::npos)
          << text;
    }
  }
}

}  // namespace
