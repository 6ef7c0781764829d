// The task briefing's rows on screen: tinted with the task colour mixed with light grey.
#include "tasks/task_briefing_item.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"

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
