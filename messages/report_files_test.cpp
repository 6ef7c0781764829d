/*
 * Runs the report writers of a logged run against real files in its folder and compares the
 * resulting bytes. The report file does not exist until a test makes it, so a test chooses between
 * the writing case and the silent one by calling CreateReport or leaving it out. Grouping is also
 * tested alone, through the static GroupReportText, which needs no file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "foundation/profile_map.h"
#include "foundation/string_list.h"
#include "messages/test_run.h"

namespace {

using messages_testing::LoggedRun;
using messages_testing::ReadBytes;

FStringList List(std::initializer_list<const char*> texts) {
  FStringList list;
  for (const char* text : texts) list.Append(text);
  return list;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own run and without
// lines from another.
class ReportFiles : public ::testing::Test {
 protected:
  // The user made the report file.
  void CreateReport() { std::ofstream report(ReportPath()); }
  std::string ReportPath() const { return logged.folder.File("report.txt"); }
  // Read as bytes, so the "\r\n" line ends are part of what is compared.
  std::string Report() const { return ReadBytes(ReportPath()); }

  LoggedRun logged;
};

TEST_F(ReportFiles, PathsLieBesideTheLog) {
  EXPECT_EQ(logged.app->GetReportPath(), ReportPath().c_str());
  EXPECT_EQ(logged.app->GetCapturePath(), logged.folder.File("capture.txt").c_str());
}

TEST_F(ReportFiles, TheProfileMayNameOtherPaths) {
  const std::string weekly = logged.folder.File("weekly.txt");
  // The temporary stream closes at the end of this statement, so the profile is complete on disk
  // before Load reads it.
  std::ofstream(logged.folder.File("profile.ini")) << "[PATHS]\nReport = " << weekly << "\n";
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(logged.folder.File("profile.ini").c_str(), FALSE));
  logged.app->SetProfile(profile);
  EXPECT_EQ(logged.app->GetReportPath(), weekly.c_str());
  // The profile names only the report, so the capture path keeps its default beside the log.
  EXPECT_EQ(logged.app->GetCapturePath(), logged.folder.File("capture.txt").c_str());
  // Makes the empty file the writer needs. The flush call matters: std::ofstream(weekly); alone
  // would be read as declaring a variable called weekly.
  std::ofstream(weekly).flush();
  logged.app->WriteReportLine("this week");
  EXPECT_EQ(ReadBytes(weekly), "this week\r\n");
}

TEST_F(ReportFiles, WithoutAReportFileNothingIsWritten) {
  FTestRun& app = *logged.app;
  const FStringList parts = List({"a"});
  app.WriteReportLine("x");
  app.WriteReportLines(&parts, 0);
  app.WriteReportHeading("h", 10);
  app.WriteReportRule("-", 5);
  app.WriteReportText(&parts, 5);
  // The width asked for is 5, so 0 can only mean that no report was open.
  EXPECT_EQ(app.WriteReportBlock(&parts, 5), 0);
  // Opening for reading creates nothing, so a failed open shows that none of the writers made the
  // file.
  std::ifstream report(ReportPath());
  EXPECT_FALSE(report.good());
}

TEST_F(ReportFiles, RulesAreExactlyTheirWidth) {
  CreateReport();
  FTestRun& app = *logged.app;
  app.WriteReportRule("", 5);
  // "-=" doubles to 8 characters and is cut to 7, so the rule ends in the middle of the pattern.
  app.WriteReportRule("-=", 7);
  app.WriteReportRule("////ab////", 12);
  // 9 leaves room for one character between the marks.
  app.WriteReportRule("////ab////", 9);
  // Width 0 still writes a line, an empty one.
  app.WriteReportRule("abc", 0);
  EXPECT_EQ(Report(), "-----\r\n-=-=-=-\r\n////abab////\r\n////a////\r\n\r\n");
}

TEST_F(ReportFiles, AHeadingIsFramedAndUnderlined) {
  CreateReport();
  logged.app->WriteReportLine("first");
  // 13 letters, two blanks and two marks of four make exactly 23, so no padding is added.
  logged.app->WriteReportHeading("Flight import", 23);
  EXPECT_EQ(Report(), "first\r\n//// Flight import ////\r\n///////////////////////\r\n");
}

TEST_F(ReportFiles, ABlockWidensToItsLongestLine) {
  CreateReport();
  const FStringList parts = List({"a", "b", "\n", "c"});
  // "//// a b ////" takes 4 + 1 + 3 + 1 + 4 = 13 characters, more than the 4 asked for.
  EXPECT_EQ(logged.app->WriteReportBlock(&parts, 4), 13);
  EXPECT_EQ(Report(), "\r\n/////////////\r\n//// a b ////\r\n//// c   ////\r\n");
}

TEST_F(ReportFiles, AFrameMarkStandsAsARuleOfItsOwn) {
  // The mark does two things: it ends the group holding "a" and then adds itself as a line.
  const FStringList parts = List({"a", "////", "b", "c"});
  const FStringList lines = FRunLog::GroupReportText(&parts);
  ASSERT_EQ(lines.GetCount(), 3);
  POSITION pos = lines.GetHeadPosition();
  EXPECT_EQ(lines.GetNext(pos), "//// a ////");
  EXPECT_EQ(lines.GetNext(pos), "////");
  EXPECT_EQ(lines.GetNext(pos), "//// b c ////");

  CreateReport();
  // 14 is one more than the longest line, so the given width stands and every line is filled up to
  // it.
  logged.app->WriteReportText(&parts, 14);
  EXPECT_EQ(Report(), "//// a    ////\r\n//////////////\r\n//// b c  ////\r\n");
}

TEST_F(ReportFiles, AGroupKeepsAtMostThirtyParts) {
  FStringList parts;
  for (int i = 1; i <= 32; ++i) parts.Append(CString(std::to_string(i)));
  const FStringList lines = FRunLog::GroupReportText(&parts);
  // One line, not two: 31 and 32 are gone.
  ASSERT_EQ(lines.GetCount(), 1);
  std::string expected = "////";
  for (int i = 1; i <= 30; ++i) expected += " " + std::to_string(i);
  EXPECT_EQ(lines.GetHead(), (expected + " ////").c_str());
}

TEST_F(ReportFiles, LinesMayShowProgress) {
  CreateReport();
  const FStringList lines = List({"one", "two", "three"});
  logged.app->WriteReportLines(&lines, 1);
  // A null list adds neither text nor progress, so the three steps counted below all come from the
  // call before.
  logged.app->WriteReportLinesIfAny(nullptr, 1);
  EXPECT_EQ(Report(), "one\r\ntwo\r\nthree\r\n");
  const auto steps = logged.app->ProgressSteps();
  ASSERT_EQ(steps.size(), 3u);
  for (const FTestRun::Progress& step : steps) {
    EXPECT_EQ(step.step, FProgressStep::kStep);
    EXPECT_EQ(step.value, 1);
  }
}

}  // namespace
