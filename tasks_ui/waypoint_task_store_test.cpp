// The task store held beside the chart's waypoint table: made with a new waypoint file, scanned
// when the file is loaded or selected, and absent beside a file written before stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/file_dialog_script.h"
#include "platform/testing/modal_script.h"
#include "tasks/task.h"
#include "tasks/task_store.h"
#include "tasks/task_test_support.h"
#include "tasks_ui/waypoint_task_store.h"
#include "waypoints_ui/chart_waypoints.h"

namespace waypoint_task_store_test {

class WaypointTaskStoreTest : public TaskDocumentTest {
 protected:
  // Part and Store look everything up anew on each call, because loading or choosing a file can
  // replace the store; a pointer kept across such a step could dangle.
  FChartWaypoints* Part() const { return FChartWaypoints::Of(&manager); }
  FTaskStore* Store() const { return FWaypointTaskStore::Of(Part()); }
  // The store keeps the place between GetFirstName and GetNextName, and an empty name ends the
  // walk. Store must not be null here, so the tests assert that first.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (CString name = Store()->GetFirstName(); !name.IsEmpty(); name = Store()->GetNextName())
      names.push_back(name.str());
    return names;
  }
};

TEST_F(WaypointTaskStoreTest, TheStoreFollowsTheChartsWaypointFile) {
  // Boxes left from the set-up are taken away, so the later checks count only those of this test.
  TakeBoxes();
  UseChartWaypoints({TaskPoint("ALP", "Alpha", 51.0, -1.0), TaskPoint("BRV", "Bravo", 51.0, -0.8)});
  EXPECT_EQ(Store(), nullptr) << "a waypoint file of a writer that kept no store";
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});

  {
    // A second store on the same table writes the template file, standing in for an earlier
    // session; it is gone before the table is loaded again.
    FTaskStore beside(document.GetChartWaypoints());
    ASSERT_TRUE(beside.CreateFile());
    FTask task(FALSE, 1);
    ASSERT_TRUE(task.AppendWaypointByLabel(document.GetChartWaypoints(), "ALP"));
    ASSERT_TRUE(task.AppendWaypointByLabel(document.GetChartWaypoints(), "BRV"));
    task.SetName("Out and return");
    beside.SaveTemplate(&task);
  }
  // The chart's own store is still null at this point; only a fresh load looks for the file again
  // and scans it.
  ASSERT_TRUE(manager.LoadWaypoints());
  ASSERT_NE(Store(), nullptr);
  EXPECT_EQ(Names(), std::vector<std::string>{"Out and return"});

  // The answer must be queued before the call that opens the file dialog.
  platform::testing::ChooseFiles({programFolder.File("fresh.wpt")});
  ASSERT_TRUE(Part()->NewWaypointFile(FALSE));
  EXPECT_TRUE(std::filesystem::exists(programFolder.File("fresh.tsk"))) << "made with the waypoint file";
  ASSERT_NE(Store(), nullptr);
  EXPECT_EQ(Store()->GetFileName(), programFolder.File("fresh.tsk"));
  EXPECT_TRUE(Names().empty());

  platform::testing::ChooseFiles({tablePath});
  Part()->SelectWaypointFile();
  ASSERT_NE(Store(), nullptr);
  EXPECT_EQ(Names(), std::vector<std::string>{"Out and return"}) << "the selected file's store";
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace waypoint_task_store_test
