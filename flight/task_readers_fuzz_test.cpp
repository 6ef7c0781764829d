// The readers of stored tasks: the task store beside a waypoint file, and the task definition
// block a flight file carries, fed mutated files by the fuzz driver. Each is read or refused with
// a coded report, within its budget.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flight/flight_file.h"
#include "flight/test_flights.h"
#include "geo/projection.h"
#include "messages/test_fuzz.h"
#include "graphics/test_application.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/fuzz_driver.h"
#include "platform/testing/modal_script.h"
#include "platform/win/message_box.h"
#include "tasks_ui/active_task.h"
#include "tasks/task.h"
#include "tasks/task_definition.h"
#include "tasks/task_store.h"
#include "tasks/task_test_support.h"
#include "ui/box_report_sink.h"

namespace tasks_readers_fuzz {

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;
using messages_testing::Verdict;

// Four chart waypoints at the corners of a box, 51.0 to 51.2 north and -1.0 to -0.8 east, which
// the tests name by label. The base SetUp runs first, because UseChartWaypoints works on what it
// has set up.
class TaskStoreFuzz : public TaskDocumentTest {
 protected:
  void SetUp() override {
    TaskDocumentTest::SetUp();
    UseChartWaypoints({TaskPoint("ALP", "Alpha", 51.0, -1.0), TaskPoint("BRV", "Bravo", 51.0, -0.8),
                       TaskPoint("CHL", "Charlie", 51.2, -0.8), TaskPoint("DLT", "Delta", 51.2, -1.0)});
    // A yes/no box is answered Yes and others OK, so that no box raised by a broken input can hold
    // up the run.
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox& box) {
      return box.buttons == MB_YESNO ? IDYES : IDOK;
    });
  }
  // The labels are looked up in the chart's waypoints and appended in the order given, so they
  // should be among the four of SetUp. The caller owns the task.
  std::unique_ptr<FTask> Task(std::initializer_list<const char*> labels, const char* name) {
    auto task = std::make_unique<FTask>(FALSE, 1);
    for (const char* label : labels) task->AppendWaypointByLabel(document.GetChartWaypoints(), label);
    task->SetName(name);
    return task;
  }
};

TEST_F(TaskStoreFuzz, TaskStoreFiles) {
  std::string written;
  std::string path;
  {
    // The block ends this store's life before the runs below overwrite its file.
    FTaskStore store(document.GetChartWaypoints());
    ASSERT_TRUE(store.CreateFile());
    ASSERT_TRUE(store.Scan());
    // After three saves and a delete the name Triangle is left, with the four points of the later
    // save, so the seed holds replaced and deleted tasks as well as a live one.
    store.SaveTemplate(Task({"ALP", "BRV", "CHL"}, "Triangle").get());
    store.SaveTemplate(Task({"ALP", "DLT"}, "Out and return").get());
    store.SaveTemplate(Task({"BRV", "CHL", "DLT", "ALP"}, "Triangle").get());  // replaces, the old marked deleted
    store.Delete("Out and return");
    path = store.GetFileName().str();
    written = messages_testing::ReadBytes(path);
  }
  ASSERT_GT(written.size(), 8u);
  // Each input overwrites the store's own file and a new store scans it, so nothing held in memory
  // carries over from the input before. A failed scan counts as refused; otherwise every name is
  // walked and its task loaded.
  const auto result = FuzzReader({written}, [&](const std::string& input) {
    platform::testing::WriteBytes(path, input);
    FTaskStore store(document.GetChartWaypoints());
    if (!store.Scan()) return FuzzVerdict::kRefused;
    for (CString name = store.GetFirstName(); !name.IsEmpty(); name = store.GetNextName()) {
      if (const auto task = store.GetTask(name)) {
        // A loose ceiling of four points a byte: an input of 100 bytes may give 400 points at
        // most, so a mutated count cannot grow a task out of proportion to its file.
        EXPECT_LE(task->GetPointCount(), 4 * static_cast<int>(input.size()));
      }
    }
    return FuzzVerdict::kRead;
  }, 500);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  // A reader that turned to refusing nearly everything would break no check above, but would fail
  // here.
  EXPECT_GT(result.read, 350);
}

class TaskDefinitionFuzz : public FlightTest {};

// The block is fed at the position the flight file's anchor gave when it was written; the file
// before it stays sound, so that the block's own fields are what the inputs change.
TEST_F(TaskDefinitionFuzz, TaskDefinitionBlocks) {
  // The task is written and read back under the same projection number.
  constexpr WORD kProjection = 3;
  const std::string path = programFolder.File("Day1.fli");
  {
    CFlight flight;
    // Three fixes a second apart from 10:00:00 (36000 seconds).
    for (LONG i = 0; i < 3; ++i) ASSERT_TRUE(flight.AddFix(MakeFix(flight, 36000 + i)).stored);
    ASSERT_TRUE(flight.SaveAs(path.c_str(), GetCurrentTask(), BoxReportSink()));
  }
  LONG position = -1;
  {
    const FProjection* projection = app.FindProjection(kProjection);
    ASSERT_NE(projection, nullptr);
    FTask task(FALSE, kProjection);
    int n = 0;
    for (const FGeoPoint& point : {FGeoPoint(51, -1), FGeoPoint(51.5, -1.5), FGeoPoint(52, -1)}) {
      const std::string label = "P" + std::to_string(++n);
      task.AppendWaypoint(FWaypoint(point, projection->GeoToGrid(point), label.c_str(), ("Point " + label).c_str()));
    }
    task.SetName("A task whose name is longer than its field");
    task.BuildZones();
    CFlight flight(path.c_str());
    FFlightFile file(&flight);
    ASSERT_TRUE(file.ReadHeader());
    ASSERT_TRUE(FTaskDefinition(&task).Write(file, file.GetTaskLinkPosition()));
    // After the write, the number stored at the link position is where the block begins.
    position = file.ReadInt32At(file.GetTaskLinkPosition());
    file.Close();
  }
  const std::string written = messages_testing::ReadBytes(path);
  // The position must fall inside the file, or the split below would leave no block to mutate.
  ASSERT_GT(position, 0);
  ASSERT_LT(static_cast<size_t>(position), written.size());
  // With a block at 1000, bytes 0 to 999 are kept as they are and those from 1000 on become the
  // seed.
  const std::string before = written.substr(0, static_cast<size_t>(position));
  platform::testing::ForgetShownMessageBoxes();
  const auto result = FuzzReader({written.substr(before.size())}, [&](const std::string& input) {
    platform::testing::WriteBytes(path, before + input);
    CFlight flight(path.c_str());
    FFlightFile file(&flight);
    if (!file.ReadHeader()) return FuzzVerdict::kRefused;
    FTask task(FALSE, kProjection);
    const bool read = FTaskDefinition().Read(&file, position, &task);
    // Closed before the next input is written to the same path.
    file.Close();
    if (read) {
      // Each point takes a whole record of kLength bytes, and the division drops a part record: an
      // input of ten and a half records may give ten points at most.
      EXPECT_LE(task.GetPointCount(), static_cast<int>(input.size()) / TaskPointRecord::kLength);
    }
    return Verdict(read);
  }, 500);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  // Shows that the mutations do reach the reader's refusals and not just fields it accepts.
  EXPECT_GT(result.refused, 30);
}

}  // namespace tasks_readers_fuzz
