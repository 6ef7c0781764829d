#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/pointer_list.h"
#include "foundation/string_list.h"
#include "messages/private_messages.h"
#include "messages/test_boxed_run.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/main_window_stand_in.h"

namespace {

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
  EXPECT_TRUE(main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP).empty());
  list.ReportAll(nullptr, TRUE);
  EXPECT_EQ(main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP).size(), 3u);
  EXPECT_EQ(second.reports, 2);

  main.Clear();
  list.TraceAll(40, FALSE, TRUE, 0);
  EXPECT_EQ(first.headings, 1);
  EXPECT_EQ(second.headings, 0);
  EXPECT_EQ(second.lastWidth, 40);
  list.TraceAll(40, TRUE, FALSE, 0);
  EXPECT_EQ(first.headings, 1);
  EXPECT_EQ(main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP).size(), 3u);
}

TEST(ListReport, ProgressIsShownAboveOneHundredElements) {
  FBoxedTestRun run;
  CWinApp program("Skorvelan");
  platform::testing::MainWindowStandIn main(&program);
  for (int count : {100, 101}) {
    std::vector<Traced> elements(static_cast<std::size_t>(count));
    FPointerList list;
    for (Traced& e : elements) list.Add(&e);
    main.Clear();
    list.WriteReport(9928, 0, nullptr);
    for (const Traced& e : elements) EXPECT_EQ(e.traces, 1);
    EXPECT_EQ(elements[0].headings, 1);
    std::vector<platform::testing::RecordedMessage> sent = main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_END);
    if (count == 100) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 103u);
    EXPECT_EQ(sent.front().message, WM_PROGRESS_BEGIN);
    EXPECT_EQ(sent.front().wParam, 9928u);
    EXPECT_EQ(sent.front().lParam, 101);
    for (std::size_t i = 1; i <= 101; ++i) {
      EXPECT_EQ(sent[i].message, WM_PROGRESS_STEP);
      EXPECT_EQ(sent[i].lParam, 1);
    }
    EXPECT_EQ(sent.back().message, WM_PROGRESS_END);
  }
}

TEST(ListReport, HeadingCountAndEndInTheReportFile) {
  messages_testing::BoxedLoggedRun logged;
  const std::string reportPath = logged.folder.File("report.txt");
  { std::ofstream report(reportPath); }
  Traced a, b;
  FPointerList list;
  list.GetItem().SetName("igc flight list");
  list.Add(&a);
  list.Add(&b);
  FStringList extra;
  extra.Append("from the logger");
  list.WriteReport(0, 0, &extra);
  // "igc" is a kept word: the title keeps it as written.
  EXPECT_EQ(messages_testing::ReadBytes(reportPath),
            "\r\n////////////////////////////////\r\n"
            "//// igc Flight List Report ////\r\n"
            "//// from the logger        ////\r\n"
            "//// Count: 2               ////\r\n"
            "//// End of igc Flight List Report ////\r\n"
            "///////////////////////////////////////\r\n");
}
