/*
 * Starts the application in a temporary folder under a fixed clock and system version, then
 * compares the log, the message boxes and the services with exact expected values. A test writes
 * its profile before OnInit, because that is when the profile is read; one that writes none gets
 * the missing-profile report. The last test needs no folder and checks how version texts fill in
 * the program's own numbers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/file_definitions.h"
#include "foundation/item_list.h"
#include "foundation/timing_stamp.h"
#include "graphics/application.h"
#include "messages/system_info.h"
#include "graphics/test_application.h"
#include "messages/test_version.h"
#include "messages/trace.h"
#include "messages/version_text.h"
#include "platform/core/clock.h"
#include "platform/sys/recent_file_list.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"

namespace {

using messages_testing::ReadBytes;
using messages_testing::SplitLines;
using messages_testing::Version;
using platform::testing::ProgramFolderTest;
using platform::testing::ShownMessageBoxes;

// The time and date are those of the fixed clock, read in a time zone without offset.
const char kHeader[] = "////  Skorvelan Software Skorvelan Version 2.3.0 log file created at 14:03:22 29/05/2016";

class LibraryStart : public ProgramFolderTest {
 protected:
  void SetUp() override {
    // Clock, zone and system version all appear in the log, so they are pinned before an
    // application is made.
    platform::SetFixedClock(messages_testing::kFixedNow);
    platform::SetFixedTimeZone(0);
    const platform::OSVERSIONINFOA kernel = Version(2, 6, 1, "");
    platform::SetVersionForTests(&kernel);
  }
  void TearDown() override { platform::SetVersionForTests(nullptr); }

  std::string LogPath() const { return programFolder.File("log.txt"); }
  std::vector<std::string> LogLines() const { return SplitLines(ReadBytes(LogPath())); }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before OnInit reads it.
  void WriteProfile(const std::string& text) { std::ofstream(programFolder.File("profile.ini")) << text; }
};

TEST_F(LibraryStart, TheLogBeginsWithItsHeaderAndTheSystemLine) {
  WriteProfile("[TRACE]\n");
  FApplication app("Skorvelan");
  ASSERT_TRUE(app.OnInit(LogPath().c_str(), nullptr));
  const std::string log = ReadBytes(LogPath());
  EXPECT_EQ(SplitLines(log), (std::vector<std::string>{kHeader, "////  Running under Linux 6.1"}));
  // The last line is left without a line break, so a reader of the log must not count on one.
  EXPECT_NE(log.back(), '\n');
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(LibraryStart, ServicesComeIntoBeing) {
  WriteProfile("");
  FApplication app("Skorvelan");
  ASSERT_TRUE(app.OnInit(LogPath().c_str(), nullptr));
  EXPECT_EQ(app.GetAppRegistryKey(), "HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan");
  ASSERT_NE(app.m_pRecentFileList, nullptr);
  EXPECT_EQ(app.m_pRecentFileList->GetSize(), 6);
  ASSERT_NE(app.GetTrace(), nullptr);
  EXPECT_EQ(app.GetTrace()->GetSize(), 128);
  EXPECT_TRUE(app.GetTrace()->IncludesCode(0));
  EXPECT_FALSE(app.GetTrace()->IsSpooling());
  ASSERT_NE(app.GetFileDefinitions(), nullptr);
  EXPECT_NE(app.GetProfile(), nullptr);
  EXPECT_EQ(app.GetLogPath(), LogPath().c_str());
}

TEST_F(LibraryStart, TheTimingMarkStandsAtTheStartOfTheRun) {
  WriteProfile("");
  FApplication app("Skorvelan");
  ASSERT_TRUE(app.OnInit(LogPath().c_str(), nullptr));
  // The clock counts milliseconds: 14:03:22:045 plus 1500 is 14:03:23:545.
  platform::SetFixedClock(messages_testing::kFixedNow + 1500);
  FTimingStamp stamp = MakeTimingStamp("", ':');
  EXPECT_EQ(stamp.Text, "14:03:23:545");
  // Both stamps of OnInit fall on the same instant, so the time since the previous stamp and the
  // time since the base still agree here. They part with the next stamp: 500 since the one at
  // 1500, but 2000 since the start.
  EXPECT_EQ(stamp.MsSincePrevious, 1500);
  EXPECT_EQ(stamp.MsSinceBase, 1500);
  platform::SetFixedClock(messages_testing::kFixedNow + 2000);
  stamp = MakeTimingStamp("", ':');
  EXPECT_EQ(stamp.MsSincePrevious, 500);
  EXPECT_EQ(stamp.MsSinceBase, 2000);  // the mark stays at the start
}

TEST_F(LibraryStart, AMissingProfileIsLoggedAndTheStartGoesOn) {
  FApplication app("Skorvelan");
  ASSERT_TRUE(app.OnInit(LogPath().c_str(), nullptr));
  auto lines = LogLines();
  // The two header lines are still there, and the report follows them. It also shows one box, yet
  // the file definitions are made and the start succeeds.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], kHeader);
  EXPECT_EQ(lines[3], "////  14:03:22 E0700  Profile error - the initialisation file '" + programFolder.File("profile.ini") +
                          "' is missing");
  EXPECT_EQ(lines[4], "Default values will be used");
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  ASSERT_NE(app.GetFileDefinitions(), nullptr);
}

TEST_F(LibraryStart, TraceSwitchesComeFromTheProfile) {
  WriteProfile(
      "[TRACE]\n"
      "TRACEFILE = 3\n"
      "TRACEXML = 65537\n"  // only the low 16 bits count
      "TRACEFLIGHT = 16\n");
  FItemList shellSubjects;
  // The name doubles as the key looked up in the profile, and the id is the position at which the
  // switch is read back below.
  shellSubjects.AddItem(60, "TRACEFLIGHT", FALSE);
  FApplication app("Skorvelan");
  ASSERT_TRUE(app.OnInit(LogPath().c_str(), &shellSubjects));
  const FTrace& trace = *app.GetTrace();
  EXPECT_EQ(trace.GetAt(23), 3);   // TRACEFILE
  EXPECT_EQ(trace.GetAt(57), 1);   // TRACEXML
  EXPECT_EQ(trace.GetAt(60), 16);  // the shell's own subject
  EXPECT_EQ(trace.GetAt(0), 0);
}

TEST_F(LibraryStart, SpoolingFromTheStartHoldsTraceLinesUpToTheProfilesLimit) {
  WriteProfile(
      "[TRACE]\n"
      "Spool = (start)\n"
      "[TEST]\n"
      "MaxSpool = 3\n");
  FApplication app("Skorvelan");
  ASSERT_TRUE(app.OnInit(LogPath().c_str(), nullptr));
  FTrace& trace = *app.GetTrace();
  ASSERT_TRUE(trace.IsSpooling());
  EXPECT_EQ(trace.GetMaxSpool(), 3u);
  // Three lines fill the spool to its limit without ending it; the fourth is the one that goes
  // over.
  for (const char* line : {"one", "two", "three"}) trace.Write(line, 0);
  EXPECT_TRUE(trace.IsSpooling());
  trace.Write("four", 0);
  EXPECT_FALSE(trace.IsSpooling());
  const std::string banner = "//// Trace spooling started 14:03:22:045 UTC";
  const std::string spooled = "//// Spooled trace lines 14:03:22:045";
  const std::string ended = "//// End of spooled trace 14:03:22:045 UTC";
  // Fills a line to 100 characters ending in four slashes: the banner has 44, so one space, 51
  // more and the slashes make 100.
  auto pad = [](const std::string& words) { return words + " " + std::string(100 - 4 - words.size() - 1, ' ') + "////"; };
  // The fourth line is not lost: it is written after the three held ones and before the notice of
  // the limit.
  const std::vector<std::string> expected = {
      kHeader, "////  Running under Linux 6.1", pad(banner), pad(spooled), "one", "two", "three", "four",
      "//// Trace spool allowed maximum lines reached (3) ////", pad(ended)};
  EXPECT_EQ(LogLines(), expected);
}

TEST_F(LibraryStart, ALogThatCannotBeCreatedEndsTheStart) {
  FApplication app("Skorvelan");
  // The folder in this path does not exist, so the file cannot be created there.
  const std::string path = programFolder.File("no such folder/log.txt");
  EXPECT_FALSE(app.OnInit(path.c_str(), nullptr));
  auto boxes = ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "E0020 File error - unable to create file '" + path + "' for writing log");
  // OnInit gave up at the log, before the step that makes the definitions.
  EXPECT_EQ(app.GetFileDefinitions(), nullptr);
}

TEST_F(LibraryStart, WithoutALogPathTheProgramRunsWithoutALog) {
  WriteProfile("");
  FApplication app("Skorvelan");
  EXPECT_TRUE(app.OnInit("", nullptr));
  // Writing without a log fails quietly: a false result and no message box.
  EXPECT_FALSE(app.WriteLog("x", 0, 0));
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST(VersionText, NegativeNumbersStandForTheProgramsOwn) {
  FApplication app("Skorvelan");
  // A negative number is replaced in its own place, here the middle 3 of 2.3.0. Zero is a number
  // like others, as the last case shows, and an empty name becomes the program's.
  EXPECT_EQ(FormatVersionText("X", 1, -1, 7), "X Version 1.3.7");
  EXPECT_EQ(FormatVersionText("", -1, -1, -1), "Skorvelan Version 2.3.0");
  EXPECT_EQ(FormatVersionText("Y", 12, 0, 255), "Y Version 12.0.255");
}

}  // namespace
