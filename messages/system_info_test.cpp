/*
 * Checks version texts, software levels, traced memory figures, the thread test and the trace
 * subject table against fixed expectations. The version tests pass in made-up records and the
 * memory test substitutes its own figures, so that the texts can be compared whatever the machine.
 * The traced lines are read back from the log file of a LoggedRun, whose fixed clock gives each
 * the same time stamp.
 */
#include "messages/system_info.h"

#include <gtest/gtest.h>

#include "messages/test_run.h"
#include "messages/test_version.h"
#include "messages/trace_subjects.h"
#include "platform/sys/threads.h"

namespace {

using messages_testing::LoggedRun;
using messages_testing::Version;

TEST(SystemInfo, VersionTextsOfThePlatforms) {
  EXPECT_EQ(FSystem(Version(2, 6, 1, "Service Pack 1")).GetVersionText(), "6.1 Service Pack 1");
  EXPECT_EQ(FSystem(Version(1, 4, 10, "")).GetVersionText(), "98");
  // A minor number other than 0 and 10 ends in the last case of the choice.
  EXPECT_EQ(FSystem(Version(1, 4, 90, "")).GetVersionText(), "ME");
  // With fill 0 the system is not asked: platform id 0 counts as not NT, and minor number 0 gives
  // "95".
  FSystem zeroed(0);
  EXPECT_FALSE(zeroed.IsNT());
  EXPECT_EQ(zeroed.GetVersionText(), "95");
  EXPECT_TRUE(FSystem(Version(2, 6, 1, "")).IsNT());
}

TEST(SystemInfo, SoftLevelsNameThemselves) {
  FSoftLevel level((2u << 16) | (3u << 8) | 0u);
  EXPECT_EQ(level.GetName(), "V2.3.0");
  EXPECT_EQ(level.GetMajor(), 2u);
  EXPECT_EQ(level.GetMinor(), 3u);
  EXPECT_EQ(level.GetBuild(), 0u);
  // The id is stored as a signed LONG, here -1; the getters cast it back to DWORD before shifting,
  // so the major number is 65535 and not negative.
  EXPECT_EQ(FSoftLevel(0xFFFFFFFFu).GetName(), "V65535.255.255");
}

TEST(SystemInfo, MemoryFiguresAreTracedAsLabelledLines) {
  LoggedRun logged;
  platform::MemoryFigures figures;
  figures.totalPhys = 0x40000000;
  figures.availPhys = 0x10000000;
  figures.totalPageFile = 0x50000000;
  figures.availPageFile = 0x20000000;
  figures.totalVirtual = 0x7FFE0000;
  figures.availVirtual = 0x7F000000;
  // The figures must be in place before the status is built, since its constructor takes the
  // snapshot. They can be withdrawn before Dump, which reads only that snapshot.
  platform::SetMemoryFiguresForTests(&figures);
  FMemoryStatus status;
  platform::SetMemoryFiguresForTests(nullptr);
  EXPECT_EQ(status.Dump("detail"), "detail");

  auto lines = logged.LogLines();
  // The "start" line of the LoggedRun and the eight figures.
  ASSERT_EQ(lines.size(), 9u);
  const std::vector<std::string> expected = {
      "14:03:22:045 total phys:    [x40000000]",    "14:03:22:045 avail phys:    [x10000000]",
      "14:03:22:045 total file:    [x50000000]",    "14:03:22:045 avail file:    [x20000000]",
      "14:03:22:045 alloc file:    [x30000000]",    "14:03:22:045 total virtual: [x7FFE0000]",
      "14:03:22:045 avail virtual: [x7F000000]",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), expected);
  // The test sets no memory load, so only the leading zeros are compared: the load must be below
  // 0x100.
  EXPECT_EQ(lines[1].rfind("14:03:22:045 memory load:   [x000000", 0), 0u) << lines[1];
}

TEST(SystemInfo, TheCurrentThreadIsKnown) {
  const DWORD me = platform::GetCurrentThreadId();
  EXPECT_TRUE(FCurrentThread().IsThread(me));
  // Starts as true so that the check fails if the worker never runs its task; Join must come
  // before the value is read.
  bool elsewhere = true;
  platform::WorkerThread worker;
  worker.Start([&] { elsewhere = FCurrentThread().IsThread(me); });
  worker.Join();
  EXPECT_FALSE(elsewhere);
}

TEST(SystemInfo, TraceSubjectsAreTheLibrarysFiftySeven) {
  FTraceSubjects subjects;
  ASSERT_EQ(subjects.GetCount(), 57);
  EXPECT_EQ(subjects.GetItemAt(0)->GetName(), "TRACEAPPLICATION");
  // Position and id differ, so an id cannot serve as an index.
  EXPECT_EQ(subjects.GetItemAt(14)->GetId(), 54);  // TRACEWINDOW stands among the D's
  EXPECT_EQ(subjects.GetItemAt(43)->GetName(), "TRACECOLOUR");
  EXPECT_EQ(subjects.GetItemAt(56)->GetName(), "TRACEXML");
  int videos = 0;
  for (int i = 0; i < 57; ++i) videos += subjects.GetItemAt(i)->GetName() == "TRACEVIDEO";
  // Two subjects share this name, so a name alone does not identify a subject.
  EXPECT_EQ(videos, 2);
}

}  // namespace
