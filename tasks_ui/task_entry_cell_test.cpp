// The task's symbol cells, on the screen and printed, and the legend sample.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/rect.h"
#include "platform/gdi/cdc.h"
#include "platform/testing/window_snapshot.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "tasks/task_test_support.h"
#include "tasks_ui/task_sample.h"

namespace task_entry_cell_test {

const FWaypoint kA = TaskPoint("A", "Alpha", 51.0, -1.0);
const FWaypoint kB = TaskPoint("B", "Bravo", 51.0, -0.8);
const FWaypoint kC = TaskPoint("C", "Charlie", 51.2, -0.8);

class TaskCells : public TaskDocumentTest {
 protected:
  void SetUp() override {
    TaskDocumentTest::SetUp();
    document.SetColour(11, RGB(0, 160, 0));
  }
  COLORREF At(int x, int y) const { return dc_.GetPixel(x, y); }
  void Save(const char* name) {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveDCPng(dc_.m_hDC, std::string(folder) + "/" + name + ".png");
  }
  CRecordingDC dc_{120, 40};
};

TEST_F(TaskCells, TheStartIsACircleAndTheOthersArrowsInTheTaskColour) {
  const auto task = TaskThrough({kA, kB, kC});
  dc_.FillSolidRect(0, 0, 120, 40, RGB(255, 255, 255));
  task->GetEntry(0)->Draw(&dc_, FRect(0, 0, 40, 40), 0);
  task->GetEntry(1)->Draw(&dc_, FRect(40, 0, 80, 40), 0);
  task->GetEntry(2)->Draw(&dc_, FRect(80, 0, 120, 40), 0);
  Save("task_cells");
  EXPECT_EQ(At(8, 20), RGB(0, 160, 0));    // the start circle, left of its "S"
  EXPECT_EQ(At(2, 2), RGB(255, 255, 255));  // the margin
  EXPECT_EQ(At(72, 20), RGB(0, 160, 0));   // the east arrow's head (B is due east of A)
  EXPECT_EQ(At(43, 6), RGB(255, 255, 255));
  EXPECT_EQ(At(100, 7), RGB(0, 160, 0));   // the north arrow's head (C is due north of B)
}

TEST_F(TaskCells, PrintedSymbolsTakeThePrintStyleWhenItIsFixed) {
  WriteFile("print.ini", "[PRINT]\r\nLayerProfiles=fixed\r\n");
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(programFolder.File("print.ini").c_str(), FALSE));
  app.SetProfile(profile);
  const auto task = TaskThrough({kA, kB});
  CRecordingDC dc(300, 100);
  dc.FillSolidRect(0, 0, 300, 100, RGB(255, 255, 255));
  task->GetEntry(0)->DrawPrinted(&dc, FRect(0, 0, 300, 100));  // drawn square, 100 wide
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveDCPng(dc.m_hDC, std::string(folder) + "/task_printed.png");
  // The circle within 8 and 10 more of the square's edge, its outline 4 wide.
  EXPECT_EQ(dc.GetPixel(27, 50), RGB(255, 255, 128));
  EXPECT_EQ(dc.GetPixel(19, 50), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(14, 50), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(150, 50), RGB(255, 255, 255));
}

TEST_F(TaskCells, TheLegendSampleIsAThreePointTaskWithItsZones) {
  const FTaskSample sample(FRect(0, 0, 100, 60), 50);
  ASSERT_EQ(sample.GetPointCount(), 3);
  EXPECT_EQ(sample.GetPointLabel(0), "TPA");
  EXPECT_EQ(sample.GetPointName(1), "TPX");
  EXPECT_EQ(sample.GetPointLabel(2), "TPC");
  EXPECT_NE(dynamic_cast<FFinishLine*>(sample.GetZone(2)), nullptr);
  EXPECT_NE(sample.GetZone(0), nullptr);
  // The turn point lies half way across and 60% down: west of the finish, north of the start.
  EXPECT_LT(sample.GetGridPoint(1).GetX(), sample.GetGridPoint(2).GetX());
  EXPECT_GT(sample.GetGridPoint(1).GetY(), sample.GetGridPoint(0).GetY());
}

class TaskSampleWithoutChart : public ChartTest {};

TEST_F(TaskSampleWithoutChart, StaysEmptyAndSaysWhy) {
  const FTaskSample sample(FRect(0, 0, 100, 60), 50);
  EXPECT_EQ(sample.GetPointCount(), 0);
  const std::vector<std::string> boxes = TakeBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().find("TskSmpl:Pplte:E001"), std::string::npos);
}

}  // namespace task_entry_cell_test
