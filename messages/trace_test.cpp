/*
 * Drives the trace through a running application and compares the resulting log with exact lines.
 * Every test builds its own LoggedRun, so spool, switches and log start fresh, and the expected
 * stamps rely on the run's clock standing at 14:03:22:045. The tests cover thread tags, switch
 * bits, spooling with its limit, disabling, concurrent writers and the dumps.
 */
#include "messages/trace.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/item_list.h"
#include "foundation/pointer_list.h"
#include "foundation/string_map.h"
#include "messages/test_run.h"
#include "platform/sys/threads.h"

namespace {

using messages_testing::LoggedRun;

// Rebuilds a 100-column banner independently of the code under test. For "Trace spooling started
// 14:03:22:045 UTC" the opening part has 45 characters, so 51 blanks come before the closing
// slashes. The words may have at most 90 characters, because the subtraction is unsigned and would
// wrap.
std::string Banner(const std::string& words) {
  std::string line = "//// " + words + " ";
  return line + std::string(100 - 4 - line.size(), ' ') + "////";
}

TEST(Trace, LinesFromOtherThreadsAreTagged) {
  LoggedRun logged;
  FTrace& trace = *logged.app->GetTrace();
  trace.Write("x", 0);
  trace.Write("y", 1);
  platform::WorkerThread worker;
  worker.Start([&] {
    trace.Write("x", 0);
    trace.Write("y", 1);
  });
  // Joined before the log is read, so both worker lines are in it and their order is fixed.
  worker.Join();
  EXPECT_EQ(logged.LogLines(),
            (std::vector<std::string>{"start", "x", "14:03:22:045 y", "th:x", "th:14:03:22:045 y"}));
}

TEST(Trace, SwitchesTakeBitsOnAndOffWithinTheTable) {
  LoggedRun logged;
  FTrace& trace = *logged.app->GetTrace();
  ASSERT_EQ(trace.GetSize(), 128);
  trace.SetSwitch((0x0005u << 16) | 127, 1);
  // A second call on the same subject must keep the bits set before: 0x05 and 0x30 together make
  // 0x35.
  trace.SetSwitch((0x0030u << 16) | 127, 1);
  EXPECT_EQ(trace.GetAt(127), 0x35);
  trace.SetSwitch((0x0011u << 16) | 127, 0);
  EXPECT_EQ(trace.GetAt(127), 0x24);

  // The table has 128 words, so 128 is the first subject past its end.
  trace.SetSwitch((0x0001u << 16) | 128, 1);
  auto boxes = messages_testing::RunBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "E0501  Logic error detected at: 'Trc:SetAct::E001B'");
  // The detail holds the rejected bits and subject, then the highest valid index.
  EXPECT_EQ(logged.LogLines().back(), "/--/  14:03:22 E0502  Error detail: [1 128] [127]");
}

TEST(Trace, ASpoolPastItsLimitIsWrittenOutAndSpoolingEnds) {
  LoggedRun logged;
  FTrace& trace = *logged.app->GetTrace();
  trace.SetSpooling(1, 3);
  EXPECT_TRUE(trace.IsSpooling());
  trace.Write("one", 0);
  logged.app->WriteLog("logged", 2, 1);  // kept as "++" and written to the log at once
  trace.Write("two", 0);
  // The trace lines are still held back, so the log shows just the banner and the line logged
  // directly.
  EXPECT_EQ(logged.LogLines(),
            (std::vector<std::string>{"start", Banner("Trace spooling started 14:03:22:045 UTC"), "  logged"}));
  // "one", the copy of "logged" and "two" fill the limit of 3; this fourth line goes over it and
  // causes the write-out.
  trace.Write("three", 0);
  EXPECT_FALSE(trace.IsSpooling());
  // Spooling has ended, so this line goes straight to the log, behind the end banner.
  trace.Write("after", 0);
  const std::vector<std::string> expected = {
      "start",
      Banner("Trace spooling started 14:03:22:045 UTC"),
      "  logged",
      Banner("Spooled trace lines 14:03:22:045"),
      "one",
      "++  logged",
      "two",
      "three",
      "//// Trace spool allowed maximum lines reached (3) ////",
      Banner("End of spooled trace 14:03:22:045 UTC"),
      "after",
  };
  EXPECT_EQ(logged.LogLines(), expected);
}

TEST(Trace, SpooledLinesAreWrittenAtExit) {
  LoggedRun logged;
  logged.app->GetTrace()->SetSpooling(1, 100);
  logged.app->GetTrace()->Write("held", 0);
  // The same text twice, so that the log's folding of repeated lines is seen to work on spooled
  // lines too.
  logged.app->GetTrace()->Write("held", 0);
  // Fetched while the application still exists.
  const std::string path = logged.LogPath();
  // Destroying the application writes the spool out, so the file is read afterwards.
  logged.app.reset();
  const std::vector<std::string> expected = {
      "start",
      Banner("Trace spooling started 14:03:22:045 UTC"),
      Banner("Spooled trace lines 14:03:22:045"),
      "held",
      Banner("End of spooled trace 14:03:22:045 UTC"),
      "--  repeated 1 times  --",
  };
  EXPECT_EQ(messages_testing::SplitLines(messages_testing::ReadBytes(path)), expected);
}

TEST(Trace, ADisabledTraceWritesAndSpoolsNothing) {
  LoggedRun logged;
  FTrace& trace = *logged.app->GetTrace();
  // Spooling is on when the trace is disabled, so neither a direct line nor a spooled one may come
  // through.
  trace.SetSpooling(1, 100);
  trace.Disable();
  trace.Write("x", 0);
  trace.SpoolLogLine("y", 0);
  trace.SetSpooling(0);
  auto lines = logged.LogLines();
  // Banners still appear in the log, so the two texts are counted instead of comparing the whole
  // log.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l == "x" || l == "++y"; }),
            0);
}

TEST(Trace, SpoolingFromManyThreadsKeepsEveryLine) {
  LoggedRun logged;
  FTrace& trace = *logged.app->GetTrace();
  constexpr int kThreads = 4;
  constexpr int kLines = 100;
  // The limit falls while threads trace and log: every line is written once, in the spool or
  // straight to the log.
  trace.SetSpooling(1, kThreads * kLines);
  std::vector<std::unique_ptr<platform::WorkerThread>> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.push_back(std::make_unique<platform::WorkerThread>());
    // t is copied because the loop changes it while the threads run. The other captures are
    // references, which stay valid because the workers are joined before the test ends.
    workers.back()->Start([&, t] {
      for (int i = 0; i < kLines; ++i) {
        trace.Write(("t" + std::to_string(t) + "." + std::to_string(i)).c_str(), 0);
        logged.app->WriteLog(("l" + std::to_string(t) + "." + std::to_string(i)).c_str(), 0, 1);
      }
    });
  }
  for (auto& w : workers) w->Join();
  std::multiset<std::string> traced;
  for (const std::string& line : logged.LogLines()) {
    // Only the workers' own trace lines begin this way. Spooled copies of log lines begin with
    // "th:++" and are left out.
    if (line.rfind("th:t", 0) == 0) traced.insert(line);
  }
  // 400 trace lines and 400 log lines compete for 400 places, so the switch to direct writing
  // happens in mid-run. The total shows that no line was lost.
  EXPECT_EQ(traced.size(), static_cast<std::size_t>(kThreads * kLines));
  // A set drops duplicates, so equal sizes mean no line was written twice.
  EXPECT_EQ(std::set<std::string>(traced.begin(), traced.end()).size(), traced.size());
  EXPECT_FALSE(trace.IsSpooling());
}

TEST(Trace, CodesAreKeptForTheShell) {
  LoggedRun logged;
  FTrace& trace = *logged.app->GetTrace();
  // The bit above the low 16 is dropped, so the code is found as 0x31.
  trace.AddCode(0x10031);
  EXPECT_TRUE(trace.IncludesCode(0x31));
  EXPECT_FALSE(trace.IncludesCode(0x32));
}

TEST(Trace, ListsAreDumpedLineByLine) {
  LoggedRun logged;
  FTrace& trace = *logged.app->GetTrace();
  FItemList items;
  items.AddItem(300, "Start", FALSE);
  items.AddItem(-1, "", FALSE);
  trace.TraceItemList(&items);
  trace.TraceItemList(nullptr);
  auto lines = logged.LogLines();
  // The start line, the heading and two items; the null list added nothing.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "14:03:22:045 Item list: 2");
  // The item's description comes without its angle brackets.
  EXPECT_EQ(lines[2].find('<'), std::string::npos);
  EXPECT_NE(lines[2].find("Start"), std::string::npos);

  FPointerList pointers;
  FItem element(7, "element");
  pointers.Add(&element);
  trace.TracePointerList(&pointers);
  trace.TracePointerList(nullptr);
  lines = logged.LogLines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[4], "14:03:22:045 pointer list: 1");
  // element is destroyed before pointers, being declared later, so the list must let go of it
  // first.
  pointers.RemoveAll();

  FStringMap map;
  map.Set("Report", "report.txt", FALSE);
  map.Set("Capture", "", FALSE);
  trace.TraceStringMap(&map);
  lines = logged.LogLines();
  ASSERT_GE(lines.size(), 3u);
  // Counted from the end, because the number of lines the element's Dump wrote is not fixed here.
  // The map adds exactly three.
  EXPECT_EQ(lines[lines.size() - 3], "14:03:22:045 string map: 2 ''");
  EXPECT_EQ(lines[lines.size() - 2], "14:03:22:045 Report: report.txt");
  EXPECT_EQ(lines.back(), "14:03:22:045 Capture: ");
}

TEST(Trace, ABytesLineShowsHexGroupsAndCharacters) {
  LoggedRun logged;
  const BYTE bytes[] = {0x41, 0x00, 0xFF};
  EXPECT_EQ(logged.app->GetTrace()->TraceBytesLine(bytes, 3), 3);
  // Two used groups take six columns each, and the six empty ones make the 36 blanks.
  const std::string expected = "14:03:22:045 4100  FF    " + std::string(36, ' ') + "  'A_~'";
  EXPECT_EQ(logged.LogLines().back(), expected);

  // The log stays UTF-8: "é" as UTF-8 shows as itself, a lone 0xE9 as its Windows-1252 "é".
  const BYTE upper[] = {0xC3, 0xA9, 0xE9, 0x80, 0x09};
  logged.app->GetTrace()->TraceBytesLine(upper, 5);
  // Three groups are used, leaving five empty ones, 30 blanks. The tab 0x09 shows as a blank, and
  // 0x80 is the euro sign in Windows-1252.
  EXPECT_EQ(logged.LogLines().back(), "14:03:22:045 C3A9  E980  09    " + std::string(30, ' ') + "  'éé€ '");

  BYTE many[20];
  for (int i = 0; i < 20; ++i) many[i] = static_cast<BYTE>('a' + i);
  logged.app->GetTrace()->TraceBytes(many, 20);
  auto lines = logged.LogLines();
  // The first sixteen of the twenty bytes fill all eight groups, so no extra padding comes before
  // the quote.
  EXPECT_EQ(lines[lines.size() - 2], "14:03:22:045 6162  6364  6566  6768  696A  6B6C  6D6E  6F70    'abcdefghijklmnop'");
  EXPECT_EQ(lines.back(), "14:03:22:045 7172  7374  " + std::string(36, ' ') + "  'qrst'");
}

}  // namespace
