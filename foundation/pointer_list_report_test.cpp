/*
 * Checks how a list passes report and trace calls to its elements, when it sends progress steps,
 * and what the report file finally contains. Elements that count their calls stand in for real
 * ones, and the test run records the progress messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/pointer_list.h"
#include "foundation/string_list.h"
#include "messages/test_log.h"
#include "messages/test_run.h"

namespace {

// An element that counts its report and trace calls.
struct Traced : FItem {
  // The width starts at -1 so that a trace with width 0 can be told from no trace.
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
  FTestRun run;
  // Counts over the whole run, so the expected numbers accumulate: 0, then 3, then 6.
  auto steps = [&run] {
    int count = 0;
    for (const FTestRun::Progress& progress : run.ProgressSteps())
      if (progress.step == FProgressStep::kStep && progress.value == 1) ++count;
    return count;
  };
  // The list does not own its elements, so they can live on the stack.
  Traced first, second;
  FPointerList list;
  list.Add(&first);
  list.Add(nullptr, TRUE);  // a stored null is stepped over
  list.Add(&second);
  EXPECT_EQ(list.ReportAll(nullptr, FALSE), 0);
  EXPECT_EQ(steps(), 0);
  list.ReportAll(nullptr, TRUE);
  // The stored null also takes a step, although nothing is called on it.
  EXPECT_EQ(steps(), 3);
  EXPECT_EQ(second.reports, 2);

  list.TraceAll(40, FALSE, TRUE, 0);
  EXPECT_EQ(first.headings, 1);
  EXPECT_EQ(second.headings, 0);
  EXPECT_EQ(second.lastWidth, 40);
  EXPECT_EQ(steps(), 3);
  list.TraceAll(40, TRUE, FALSE, 0);
  EXPECT_EQ(first.headings, 1);
  EXPECT_EQ(steps(), 6);
}

TEST(ListReport, ProgressIsShownAboveOneHundredElements) {
  for (int count : {100, 101}) {
    // A new run for each count keeps the recorded steps apart.
    FTestRun run;
    std::vector<Traced> elements(static_cast<std::size_t>(count));
    FPointerList list;
    for (Traced& e : elements) list.Add(&e);
    list.WriteReport(9928, 0, nullptr);
    for (const Traced& e : elements) EXPECT_EQ(e.traces, 1);
    EXPECT_EQ(elements[0].headings, 1);
    const std::vector<FTestRun::Progress> steps = run.ProgressSteps();
    if (count == 100) {
      EXPECT_TRUE(steps.empty());
      continue;
    }
    // One begin, 101 steps and one end.
    ASSERT_EQ(steps.size(), 103u);
    EXPECT_EQ(steps.front().step, FProgressStep::kBegin);
    EXPECT_EQ(steps.front().captionId, 9928u);
    EXPECT_EQ(steps.front().value, 101);
    for (std::size_t i = 1; i <= 101; ++i) {
      EXPECT_EQ(steps[i].step, FProgressStep::kStep);
      EXPECT_EQ(steps[i].value, 1);
    }
    EXPECT_EQ(steps.back().step, FProgressStep::kEnd);
  }
}

TEST(ListReport, HeadingCountAndEndInTheReportFile) {
  messages_testing::LoggedRun logged;
  const std::string reportPath = logged.folder.File("report.txt");
  { std::ofstream report(reportPath); }
  Traced a, b;
  FPointerList list;
  list.GetItem().SetName("igc flight list");
  list.Add(&a);
  list.Add(&b);
  FStringList extra;
  extra.Append("from the logger");
  // Caption id 0 makes the title come from the list's name. Each frame fits its longest line plus
  // 5 characters on either side: the 22 of the title give 32 slashes, and the 29 of the closing
  // line give 39. Traced writes nothing when traced, so the closing line directly follows the
  // count.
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
