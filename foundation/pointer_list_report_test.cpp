#include <gtest/gtest.h>

#include <vector>

#include "foundation/pointer_list.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/main_window_stand_in.h"

namespace {

constexpr UINT kProgressStep = 0x801E;

// An element that counts its report and trace calls.
struct Traced : FItem {
  int reports = 0, traces = 0, headings = 0, lastWidth = -1;
  void Report(FStringList*) override { ++reports; }
  void TraceHeading(INT_PTR) override { ++headings; }
  void Trace(int width, INT_PTR) override {
    ++traces;
    lastWidth = width;
  }
};

}  // namespace

TEST(ListReport, ReportAndTraceEveryElementWithOptionalSteps) {
  CWinApp app("Skorvelan");
  platform::testing::MainWindowStandIn main;
  Traced first, second;
  FPointerList list;
  list.Add(&first);
  list.Add(nullptr, TRUE);  // a stored null is stepped over
  list.Add(&second);
  EXPECT_EQ(list.ReportAll(nullptr, FALSE), 0);
  EXPECT_TRUE(main.Messages(kProgressStep, kProgressStep).empty());
  list.ReportAll(nullptr, TRUE);
  EXPECT_EQ(main.Messages(kProgressStep, kProgressStep).size(), 3u);
  EXPECT_EQ(second.reports, 2);

  main.Clear();
  list.TraceAll(40, FALSE, TRUE, 0);
  EXPECT_EQ(first.headings, 1);
  EXPECT_EQ(second.headings, 0);
  EXPECT_EQ(second.lastWidth, 40);
  list.TraceAll(40, TRUE, FALSE, 0);
  EXPECT_EQ(first.headings, 1);
  EXPECT_EQ(main.Messages(kProgressStep, kProgressStep).size(), 3u);
}
