/*
 * Runs FApplication::OnInit on a log path in the program folder and checks what it leaves behind:
 * the log's bytes, the boxes shown and the services made. The LibraryStart fixture sets the clock,
 * the time zone and the system version first, so the log can be compared as exact text. The
 * version text test needs none of that and only has to have an application to take the program's
 * own name and numbers from.
 */
#include <gtest/gtest.h>

#include <string>

#include "messages/application.h"
#include "messages/system_info.h"
#include "messages/test_version.h"
#include "messages/test_log.h"
#include "messages/trace.h"
#include "messages/version_text.h"
#include "platform/core/clock.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "storage/file_definitions.h"

namespace {

using messages_testing::ReadBytes;
using messages_testing::Version;
using messages_testing::SplitLines;
using platform::testing::ProgramFolderTest;
using platform::testing::ShownMessageBoxes;

class LibraryStart : public ProgramFolderTest {
 protected:
  void SetUp() override {
    platform::SetFixedClock(messages_testing::kFixedNow);
    platform::SetFixedTimeZone(0);
    const platform::OSVERSIONINFOA kernel = Version(2, 6, 1, "");
    platform::SetVersionForTests(&kernel);
  }
  void TearDown() override { platform::SetVersionForTests(nullptr); }
  std::string LogPath() const { return programFolder.File("log.txt"); }
};

TEST_F(LibraryStart, TheLogBeginsWithItsHeaderAndTheSystemLine) {
  FApplication app("Skorvelan");
  ASSERT_TRUE(app.OnInit(LogPath().c_str()));
  const std::string log = ReadBytes(LogPath());
  EXPECT_EQ(SplitLines(log), (std::vector<std::string>{
                                 "////  Skorvelan Software Skorvelan Version 2.3.0 log file created at 14:03:22 29/05/2016",
                                 "////  Running under Linux 6.1"}));
  // AppendLogLine writes the line break ahead of a line, never after it, so the last byte belongs
  // to the system line.
  EXPECT_NE(log.back(), '\n');
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(LibraryStart, ServicesComeIntoBeing) {
  FApplication app("Skorvelan");
  ASSERT_TRUE(app.OnInit(LogPath().c_str()));
  EXPECT_EQ(app.GetAppRegistryKey(), "HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan");
  ASSERT_NE(app.m_pRecentFileList, nullptr);
  // Six is kRecentFiles in OnInit; the trace size of 128 below comes from StartLog, and code 0
  // from OnInit's AddCode.
  EXPECT_EQ(app.m_pRecentFileList->GetSize(), 6);
  ASSERT_NE(app.GetTrace(), nullptr);
  EXPECT_EQ(app.GetTrace()->GetSize(), 128);
  EXPECT_TRUE(app.GetTrace()->IncludesCode(0));
  ASSERT_NE(app.GetFileDefinitions(), nullptr);
  EXPECT_EQ(app.GetLogPath(), LogPath().c_str());
}

// OnInit returns 0 as soon as StartLog fails, so neither the header nor the file definitions are
// reached.
TEST_F(LibraryStart, ALogThatCannotBeCreatedEndsTheStart) {
  FApplication app("Skorvelan");
  const std::string path = programFolder.File("no such folder/log.txt");
  EXPECT_FALSE(app.OnInit(path.c_str()));
  auto boxes = ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "E0020 File error - unable to create file '" + path + "' for writing log");
}

// CreateLogFile accepts an empty path but sets no LogPath. WithOpenLog then returns -1, which
// WriteLog turns into 0.
TEST_F(LibraryStart, WithoutALogPathTheProgramRunsWithoutALog) {
  FApplication app("Skorvelan");
  EXPECT_TRUE(app.OnInit(""));
  EXPECT_FALSE(app.WriteLog("x", 0, 0));
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST(VersionText, NegativeNumbersStandForTheProgramsOwn) {
  FApplication app("Skorvelan");
  // Only the -1 in the middle is replaced, by the 3 of the program's 2.3.0.
  EXPECT_EQ(FormatVersionText("X", 1, -1, 7), "X Version 1.3.7");
  EXPECT_EQ(FormatVersionText("", -1, -1, -1), "Skorvelan Version 2.3.0");
  EXPECT_EQ(FormatVersionText("Y", 12, 0, 255), "Y Version 12.0.255");
}

}  // namespace
