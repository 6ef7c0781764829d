// The task store: templates saved, listed, loaded, replaced and deleted in the file beside the
// waypoint file, and read back by a reader written from the layout alone.
#include <gtest/gtest.h>


#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/file_size_limit.h"
#include "platform/testing/modal_script.h"
#include "platform/win/message_box.h"
#include "tasks/task.h"
#include "tasks/task_store.h"
#include "tasks/task_template.h"
#include "tasks/task_test_support.h"

namespace task_store_test {

using platform::testing::ShownMessageBox;

// Gives each test a chart of four waypoints and a new, scanned store without templates. Boxes are
// answered by a script and collected, so a test can check both what was asked and that nothing
// was.
class TaskStoreTest : public TaskDocumentTest {
 protected:
  void SetUp() override {
    TaskDocumentTest::SetUp();
    UseChartWaypoints({TaskPoint("ALP", "Alpha", 51.0, -1.0), TaskPoint("BRV", "Bravo", 51.0, -0.8),
                       TaskPoint("CHL", "Charlie", 51.2, -0.8), TaskPoint("DLT", "Delta", 51.2, -1.0)});
    store = std::make_unique<FTaskStore>(document.GetChartWaypoints());
    ASSERT_TRUE(store->CreateFile());
    ASSERT_TRUE(store->Scan());
    Answer(IDYES);
    // Throws away boxes shown during the setup, so that a test's first TakeBoxes returns only its
    // own.
    TakeBoxes();
  }
  void TearDown() override {
    // The store holds a plain pointer to the document's waypoint table, so it goes before the base
    // class tears down.
    store.reset();
    TaskDocumentTest::TearDown();
  }

  // Only Yes/No questions get the chosen answer; warnings and errors are closed with OK.
  static void Answer(int answer) {
    platform::testing::AnswerMessageBoxesWith(
        [answer](const ShownMessageBox& box) { return box.buttons == MB_YESNO ? answer : IDOK; });
  }
  // A task of the chart's waypoints of the labels, named as given.
  std::unique_ptr<FTask> Task(std::initializer_list<const char*> labels, const char* name) {
    auto task = std::make_unique<FTask>(FALSE, 1);
    for (const char* label : labels) task->AppendWaypointByLabel(document.GetChartWaypoints(), label);
    task->SetName(name);
    return task;
  }
  // The reader gives one line for the header and one for each template, deleted ones included:
  // offset, point count, flags, name and labels. A size of 1 therefore means a store without
  // templates.
  std::vector<std::string> Python() {
    return ReadWithPython(SKORVELAN_SOURCE_DIR "/tasks/task_files_reader.py", "store '" + StorePath() + "'");
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (CString name = store->GetFirstName(); !name.IsEmpty(); name = store->GetNextName()) names.push_back(name.str());
    return names;
  }
  std::string StorePath() const { return store->GetFileName().str(); }

  std::unique_ptr<FTaskStore> store;
};

TEST_F(TaskStoreTest, TheStoreLiesBesideTheWaypointFileWithItsCaseKept) {
  EXPECT_EQ(StorePath(), programFolder.File("club.tsk"));
  EXPECT_EQ(FTaskStore::GetKindName(), "Task");
  EXPECT_EQ(Python(), std::vector<std::string>{"header TK 1"});
  // Without a waypoint table there is no folder to put the store in, so the name is empty.
  EXPECT_EQ(FTaskStore(nullptr).GetFileName(), "");
}

TEST_F(TaskStoreTest, SavingTwiceUnderOneNameAsksAndKeepsTheLaterTemplate) {
  store->SaveTemplate(Task({"ALP", "BRV", "CHL"}, "Bravo - Charlie").get());
  EXPECT_TRUE(TakeBoxes().empty());
  store->SaveTemplate(Task({"ALP", "DLT", "CHL"}, "Bravo - Charlie").get());
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{
                             "Q0211 A task template 'Bravo - Charlie' already exists. Do you want it to be replaced?"});
  // The first template takes 60 header bytes and three labels of 8, 84 in all, so the second
  // starts at 8 + 84 = 92. The old one stays at 8 with its flag set.
  EXPECT_EQ(Python(), (std::vector<std::string>{"header TK 1", "template 8 3 1 [Bravo - Charlie] [ALP],[BRV],[CHL]",
                                                "template 92 3 0 [Bravo - Charlie] [ALP],[DLT],[CHL]"}));
  // A second store has to build its index from the disk, which shows that the result does not rest
  // on the first store's memory.
  FTaskStore again(document.GetChartWaypoints());
  ASSERT_TRUE(again.Scan());
  const auto task = again.GetTask("Bravo - Charlie");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->GetPointLabel(1), "DLT");
  EXPECT_EQ(task->GetName(), "Bravo - Charlie");
  EXPECT_NE(task->GetZone(2), nullptr);

  // No leaves the store as it was.
  Answer(IDNO);
  const FTaskTemplate third(Task({"BRV", "CHL"}, "Bravo - Charlie").get());
  EXPECT_EQ(store->Store(third, TRUE), 0);
  EXPECT_EQ(TakeBoxes().size(), 1u);
  // Still the header and two templates: the declined one was not appended.
  EXPECT_EQ(Python().size(), 3u);
  Answer(IDYES);
  // Without asking, an existing name is replaced at once, hence 2 and no box.
  EXPECT_EQ(store->Store(third, FALSE), 2);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(TaskStoreTest, NamesAndLabelsAreCutToTheirFields) {
  // Exactly fills the name field, so it must come back whole.
  const std::string name48(48, 'n');
  auto task = std::make_unique<FTask>(FALSE, 1);
  task->AppendWaypoint(TaskPoint("ABCDEFGHI", "Long", 51, -1));
  task->AppendWaypoint(TaskPoint("ABCDEFGH", "Exact", 51, -0.9));
  task->SetName(name48.c_str());
  ASSERT_EQ(store->Store(FTaskTemplate(task.get()), TRUE), 1);
  task->SetName((name48 + "xyz").c_str());
  ASSERT_EQ(store->Store(FTaskTemplate(task.get()), TRUE), 2);  // the same name once cut
  const std::vector<std::string> lines = Python();
  ASSERT_EQ(lines.size(), 3u);
  // Two labels make the first template 76 bytes long, so the second starts at 84. The nine-letter
  // label loses its last letter and becomes equal to the other one.
  EXPECT_EQ(lines[2], "template 84 2 0 [" + name48 + "] [ABCDEFGH],[ABCDEFGH]");
  ASSERT_TRUE(store->LoadTemplate(name48.c_str()));
  EXPECT_EQ(store->GetCurrentTemplate().GetName(), name48.c_str());

  // A name ending in a two-byte character is not cut inside it.
  task->SetName((std::string(47, 'x') + "\xC3\xBC").c_str());
  // The 47 letters and the two-byte character need 49 bytes. Only the first byte of the character
  // would fit in 48, so the whole character is dropped.
  ASSERT_EQ(store->Store(FTaskTemplate(task.get()), TRUE), 1);
  EXPECT_EQ(Names().back(), std::string(47, 'x'));
}

TEST_F(TaskStoreTest, TasksOfFewerThanTwoPointsOrOfTemporaryWaypointsAreNotStored) {
  auto one = Task({"ALP"}, "Alpha");
  // A template made from one point keeps no labels, and Append refuses it before anything is
  // written.
  EXPECT_EQ(store->Store(FTaskTemplate(one.get()), TRUE), -1);
  // SaveTemplate returns early for a single point and for null without a box, so the list checked
  // below holds only the two temporary waypoints.
  store->SaveTemplate(one.get());
  store->SaveTemplate(nullptr);
  auto task = Task({"ALP", "BRV"}, "Bravo Goal");
  task->AppendWaypoint(TaskPoint("TMP1", "Temporary", 51.3, -1));
  task->AppendWaypoint(TaskPoint("TMP2", "Temporary", 51.3, -1.1));
  store->SaveTemplate(task.get());
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{
                             "W1741  Warning - task 'Bravo Goal' contains a temporary waypoint 'TMP1'.\n\nA template "
                             "cannot be built for this task.",
                             "W1741  Warning - task 'Bravo Goal' contains a temporary waypoint 'TMP2'.\n\nA template "
                             "cannot be built for this task."}));
  EXPECT_EQ(Python().size(), 1u);
}

TEST_F(TaskStoreTest, LabelsTheTableLacksAreLeftOutOfTheTaskBuilt) {
  auto task = std::make_unique<FTask>(FALSE, 1);
  for (const char* label : {"ALP", "GONE", "BRV"}) task->AppendWaypoint(TaskPoint(label, label, 51, -1));
  task->SetName("Partly");
  // Store is called directly because SaveTemplate would refuse a task with a label the table
  // lacks.
  ASSERT_EQ(store->Store(FTaskTemplate(task.get()), TRUE), 1);
  const auto partly = store->GetTask("Partly");
  ASSERT_NE(partly, nullptr);
  EXPECT_EQ(partly->GetPointCount(), 2);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"W1742  Warning - template 'Partly' contains an unknown waypoint "
                                                  "'GONE'.\n\nThe task will be built without this waypoint."});

  task->Clear();
  for (const char* label : {"X1", "X2"}) task->AppendWaypoint(TaskPoint(label, label, 51, -1));
  task->SetName("Nowhere");
  ASSERT_EQ(store->Store(FTaskTemplate(task.get()), TRUE), 1);
  EXPECT_EQ(store->GetTask("Nowhere"), nullptr);
  const std::vector<std::string> boxes = TakeBoxes();
  // One box for each of the two unknown labels, then the one that says too few points are left.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2], "W1743  Warning - template 'Nowhere' has fewer than two valid waypoints.\n\nThe task will "
                      "not be built.");
  EXPECT_EQ(store->GetTask("Unknown"), nullptr);
}

TEST_F(TaskStoreTest, TemplatesAreListedDeletedAndRenamed) {
  for (const char* name : {"One", "Two", "Three"}) store->SaveTemplate(Task({"ALP", "BRV"}, name).get());
  EXPECT_EQ(Names(), (std::vector<std::string>{"One", "Two", "Three"}));
  // A name that is not indexed changes nothing.
  store->Delete("None");
  store->Delete("Two");
  EXPECT_EQ(Names(), (std::vector<std::string>{"One", "Three"}));
  // Scanning anew shows that the deletion is marked in the file and not just dropped from the
  // first store's index.
  FTaskStore again(document.GetChartWaypoints());
  ASSERT_TRUE(again.Scan());
  EXPECT_EQ(again.GetFirstName(), "One");
  EXPECT_EQ(again.GetNextName(), "Three");
  EXPECT_EQ(again.GetNextName(), "");

  // Renamed to a name that exists: No keeps both, Yes replaces it and drops the old name.
  ASSERT_TRUE(store->LoadTemplate("One"));
  Answer(IDNO);
  // The result is 1 even though the question was declined; only the names show that nothing was
  // replaced.
  EXPECT_EQ(store->StoreEdited(Task({"ALP", "CHL"}, "Three").get()), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"One", "Three"}));
  // Needed again, since the declined Store left Three as the current template while looking for
  // the name.
  ASSERT_TRUE(store->LoadTemplate("One"));
  Answer(IDYES);
  store->StoreEdited(Task({"ALP", "CHL"}, "Three").get());
  // Three was replaced and One deleted, so a single name is left.
  EXPECT_EQ(Names(), std::vector<std::string>{"Three"});
  EXPECT_EQ(store->GetTask("Three")->GetPointLabel(1), "CHL");
  // Edited under its own name: replaced without a question.
  TakeBoxes();
  store->StoreEdited(Task({"ALP", "DLT"}, "Three").get());
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(store->GetTask("Three")->GetPointLabel(1), "DLT");
}

TEST_F(TaskStoreTest, AReplacementThatCannotBeWrittenKeepsTheOldTemplate) {
  store->SaveTemplate(Task({"ALP", "BRV"}, "Kept").get());
  const auto length = std::filesystem::file_size(StorePath());
  // The file may not grow: the new template's write fails.
  int stored = 0;
  {
    // The new template needs 60 + 2 * 8 = 76 bytes and only 10 are allowed, so the write cannot
    // complete. The limit is confined to this block so that it does not reach the checks below.
    const platform::testing::FileSizeLimit full(length + 10);
    stored = store->Store(FTaskTemplate(Task({"ALP", "CHL"}, "Kept").get()), TRUE);
  }
  EXPECT_EQ(stored, -1);
  EXPECT_EQ(TakeBoxes().back().substr(0, 5), "E0312");
  // Whatever part was written has been cut off again, so the file ends where the old template
  // ends.
  EXPECT_EQ(std::filesystem::file_size(StorePath()), length);
  FTaskStore again(document.GetChartWaypoints());
  ASSERT_TRUE(again.Scan());
  const auto task = again.GetTask("Kept");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->GetPointLabel(1), "BRV");
}

TEST_F(TaskStoreTest, AStoreWrittenFromTheLayoutAloneIsRead) {
  // Each argument gives a name, a flag and the labels, so Gone is written as already deleted and
  // Out appears twice.
  ReadWithPython(SKORVELAN_SOURCE_DIR "/tasks/task_files_reader.py",
                 "write-store '" + StorePath() + "' 'Out:0:ALP,BRV' 'Gone:1:ALP,CHL' 'Out:0:ALP,DLT,CHL' 'Two:0:BRV,CHL'");
  ASSERT_TRUE(store->Scan());
  // Out keeps its first place in the list but leads to the later template, which is why it has
  // three points below.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Out", "Two"}));
  const auto task = store->GetTask("Out");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->GetPointCount(), 3);
  EXPECT_EQ(task->GetPointLabel(1), "DLT");
  EXPECT_EQ(store->GetTask("Gone"), nullptr);
}

TEST_F(TaskStoreTest, AScanStopsAtATemplateThatCannotBeRead) {
  store->SaveTemplate(Task({"ALP", "BRV"}, "Good").get());
  {
    std::ofstream out(StorePath(), std::ios::binary | std::ios::app);
    // These 60 bytes make one whole header, so reading it succeeds and it is the zero count at
    // offset 8 that gets it refused.
    const char bad[60] = {9, 0, -1, -1, -1, -1, 0, 0};  // a count of 0
    out.write(bad, sizeof bad);
  }
  FTaskStore again(document.GetChartWaypoints());
  // Scan reports only whether the store could be opened; the damaged template just ends the list
  // after Good.
  EXPECT_TRUE(again.Scan());
  EXPECT_EQ(again.GetFirstName(), "Good");
  EXPECT_EQ(again.GetNextName(), "");
  EXPECT_EQ(TakeBoxes().back().substr(0, 41), "E0507  Corrupt data error detected at: 'T");
  std::filesystem::remove(StorePath());
  // With the file gone the opening itself fails, and this time Scan returns false.
  EXPECT_FALSE(again.Scan());
  EXPECT_EQ(TakeBoxes().back().substr(0, 5), "E0301");
}

}  // namespace task_store_test
