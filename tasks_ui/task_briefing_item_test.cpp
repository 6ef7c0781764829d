// The task briefing's rows on screen: tinted with the task colour mixed with light grey, each
// with its point's bitmap.
#include "tasks_ui/task_briefing_item.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics_test_support.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "tasks/task.h"
#include "tasks/task_entry.h"
#include "tasks/task_test_support.h"

TEST(TaskBriefingItem, ANormalRowIsTheTaskColourMixedSixtyPerCentWithLightGrey) {
  CRecordingDC dc(200, 40);
  platform::gdi::ClearRecordedCalls(dc);
  // Without a document the task colour is black: 60 per cent of light grey's 192 is 115.
  FTaskbriefingItem row(RECT{0, 0, 200, 20}, nullptr, nullptr);
  row.Draw(&dc, TRUE, FALSE, FALSE);
  std::vector<long long> fill;
  for (const auto& call : platform::gdi::RecordedCalls(dc))
    if (call.name == "FillRect" && fill.empty()) fill = call.args;
  ASSERT_EQ(fill.size(), 6u);
  EXPECT_EQ(fill[5] & 0xFFFFFF, static_cast<long long>(RGB(115, 115, 115)));
  EXPECT_EQ(row.GetTextColour(TRUE), RGB(0, 0, 0)) << "selected text in the task colour";
}

class TaskBriefingSymbols : public TaskDocumentTest {
 protected:
  void SetUp() override {
    TaskDocumentTest::SetUp();
    document.SetColour(11, RGB(0, 160, 0));
  }
};

// The start's row shows bitmap 1074 with "S", the next point its turn's bitmap (B lies due east
// of A) with its number; the bitmaps' olive key takes document colour 11. A selected row's
// bitmap leaves its grey edge showing the row.
TEST_F(TaskBriefingSymbols, TheStartShowsBitmap1074AndTheOthersTheirTurnBitmaps) {
  auto task = std::make_unique<FTask>(FALSE, 1);
  for (const FWaypoint& point : {TaskPoint("A", "Alpha", 51.0, -1.0), TaskPoint("B", "Bravo", 51.0, -0.8)})
    ASSERT_TRUE(task->AppendPoint(point));
  ASSERT_EQ(task->GetEntry(1)->GetArrowBitmapId(), 1046u);
  graphics_testing::ColourDC paper(120, 117);
  // Rows 39 high: the symbol square 3 in, 33 wide, holds the bitmap whole.
  FTaskbriefingItem(RECT{0, 0, 120, 39}, task->GetEntry(0), nullptr).Draw(paper.dc, TRUE, FALSE, FALSE);
  FTaskbriefingItem(RECT{0, 39, 120, 78}, task->GetEntry(1), nullptr).Draw(paper.dc, TRUE, FALSE, FALSE);
  FTaskbriefingItem(RECT{0, 78, 120, 117}, task->GetEntry(1), nullptr).Draw(paper.dc, TRUE, TRUE, FALSE);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    paper.image.image.save((std::string(folder) + "/task_briefing_symbols.png").c_str());
  const COLORREF green = RGB(0, 160, 0);
  EXPECT_EQ(paper.image.At(6, 6), RGB(192, 192, 192)) << "the start bitmap's box";
  EXPECT_EQ(paper.image.At(11, 19), green) << "the start's disc left of its S";
  int ink = 0;
  for (int y = 12; y < 27; ++y)
    for (int x = 15; x < 24; ++x) ink += paper.image.At(x, y) == RGB(0, 0, 0) ? 1 : 0;
  EXPECT_GT(ink, 5) << "the S over the disc";
  EXPECT_EQ(paper.image.At(9, 39 + 19), green) << "the east arrow's shaft";
  EXPECT_EQ(paper.image.At(3, 39 + 19), RGB(128, 128, 128)) << "the bitmap's edge";
  EXPECT_EQ(paper.image.At(3, 78 + 19), paper.image.At(1, 78 + 19)) << "selected: the edge shows the row";
}
