// The Flight Performance Report in the report file, and the positions' columns and marks that
// its table and the Task Performance table show.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/performance_test_support.h"
#include "flight/fix_cursor.h"
#include "foundation/decimal.h"
#include "foundation/test_files.h"
#include "foundation/time_of_day.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "tasks/current_task.h"
#include "ui/paragraph.h"
#include "ui/text_document.h"
#include "ui/text_document_window.h"
#include "ui/ui_test_support.h"

namespace {

using namespace performance_test;

std::vector<std::string> ReportLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool ReportHas(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

class PerformanceReportTest : public PerformanceTest {
 protected:
  // Reports asked for, into the named file (made only when make is set).
  std::string AskForReports(const std::string& name, bool make = true) {
    const std::string report = programFolder.File(name);
    std::ofstream(programFolder.File("profile.ini"), std::ios::binary)
        << "[REPORTS]\r\nAnalysis = performance\r\n[PATHS]\r\nReport = " << report << "\r\n";
    auto profile = std::make_shared<FProfileMap>();
    EXPECT_TRUE(profile->Load(programFolder.File("profile.ini").c_str(), FALSE));
    app.SetProfile(profile);
    if (make) std::ofstream{report};
    return report;
  }
  // The table's lines: those after the heading up to the closing line.
  static std::vector<std::string> Table(const std::vector<std::string>& lines) {
    std::vector<std::string> table;
    bool in = false;
    for (const std::string& line : lines) {
      if (in && line.rfind("////", 0) == 0) break;
      if (in && !line.empty()) table.push_back(line);
      if (line == kHeading) in = true;
    }
    return table;
  }
  // A fix number as its column shows it: right in six places, then the mark.
  static std::string FixCell(DWORD fix, const std::string& mark = "") {
    const std::string digits = std::to_string(fix);
    return std::string(6 - digits.size(), ' ') + digits + mark + (mark.empty() ? " " : "");
  }
  static constexpr char kHeading[] = "-leg- --label-- -length (km)- --time-- --fix-- --achievement--";
};

TEST_F(PerformanceReportTest, ACompleteTaskReportsItsTimeAndSpeedAndNoOutlanding) {
  const std::string report = AskForReports("Reports Here/Perf.TXT");
  std::filesystem::create_directories(std::filesystem::path(report).parent_path());
  std::ofstream{report};
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  document_.task->SetName("Triangle");
  Fly(MakeTrack({{-2000, 0}, {22000, -2000}, {22000, 22000}, {-1000, 20500}}));
  const FPerformance& result = Analyse();
  ASSERT_TRUE(result.IsComplete());
  const std::vector<std::string> lines = ReportLines(ReadAll(report));
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(ReportHas(lines, "Flight Performance Report"));
  EXPECT_TRUE(ReportHas(lines, "Task: 'Triangle'"));
  EXPECT_TRUE(ReportHas(lines, "Distance: " + std::string(TaskDistanceText(result.GetAchievedDistance()))));
  EXPECT_TRUE(ReportHas(lines, "Time: " + std::string(result.GetElapsedTime().GetString(CString()))));
  EXPECT_TRUE(ReportHas(lines, "Speed: " + std::string(AverageSpeedText(result.GetSpeed()))));
  EXPECT_TRUE(ReportHas(lines, "Outlanding: n/a"));
  EXPECT_TRUE(ReportHas(lines, "End of Flight Performance Report"));
  const std::vector<std::string> table = Table(lines);
  ASSERT_EQ(table.size(), 4u);
  // The start: index 0 blank under its picture, no length, its time and fix, no achievement.
  const std::string startTime(FFixCursor(flight_.get(), static_cast<LONG>(result.GetAchievedFix(0))).GetTime().GetString("24:00:00"));
  EXPECT_EQ(table[0].substr(0, 5), "     ");
  EXPECT_EQ(table[0].substr(16, 13), std::string(13, ' '));
  EXPECT_EQ(table[0].substr(30, 8), startTime);
  EXPECT_EQ(table[0].substr(39, 7), FixCell(result.GetAchievedFix(0)));
  EXPECT_EQ(table[0].substr(47), std::string(15, ' '));
  // A turn point: the leg in km and its speed at the right.
  EXPECT_EQ(table[2].substr(0, 5), "   2 ");
  EXPECT_EQ(table[2].substr(16, 13), "     20.0    ");
  EXPECT_EQ(table[2].substr(47), std::string(15 - result.GetPosition(2)->GetAchievementText(document_.task.get()).GetLength(), ' ') +
                                     std::string(result.GetPosition(2)->GetAchievementText(document_.task.get())));
}

TEST_F(PerformanceReportTest, AnIncompleteTaskReportsWhereItEndedAndSixPointsMakeSixLines) {
  const std::string report = AskForReports("report.txt");
  document_.task = MakeTask(kPlane, {kS, kA, kB, {0, 30000}, {-10000, 30000}, kF});
  const Track track = MakeTrack({{-2000, 0}, {22000, -2000}, {22000, 22000}, {5000, 25000}});
  Fly(track);
  const FPerformance& result = Analyse();
  ASSERT_FALSE(result.IsComplete());
  const std::vector<std::string> lines = ReportLines(ReadAll(report));
  EXPECT_TRUE(ReportHas(lines, "Time: n/a"));
  EXPECT_TRUE(ReportHas(lines, "Speed: n/a"));
  const DWORD last = static_cast<DWORD>(track.points.size());
  EXPECT_TRUE(ReportHas(lines, "Outlanding: " + std::string(FFixCursor(flight_.get(), static_cast<LONG>(last)).GetGeoPoint().Format())));
  const std::vector<std::string> table = Table(lines);
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[0].substr(16, 13), std::string(13, ' '));  // the start's length
  // The partial point at the last fix with its distance in brackets; the rest excluded.
  EXPECT_EQ(table[3].substr(39, 7), FixCell(last));
  EXPECT_NE(table[3].find('('), std::string::npos);
  EXPECT_EQ(table[4].substr(30), std::string(32, ' '));
}

// A parent whose fixed-pitch font the preview lays the report out in.
class MonospaceParent : public FWindow {
 public:
  MonospaceParent() {
    font_.CreateFont(-13, 0, 0, 0, 400, FALSE, FALSE, FALSE, 0, 0, 0, 0, 49, "Courier New");
    FWindow::Create("Report", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 960, 560}, nullptr, 0, 0);
  }
  ~MonospaceParent() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(font_.GetSafeHandle());
    return FWindow::WindowProc(message, wParam, lParam);
  }

 private:
  CFont font_;
};

// The report as a pilot reads it, in the document preview (written out with SKORVELAN_SAVE_PNG).
TEST_F(PerformanceReportTest, TheReportReadsAsATableInThePreview) {
  const std::string report = AskForReports("report.txt");
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  document_.task->SetName("Triangle");
  Fly(MakeTrack({{-2000, 0}, {22000, -2000}, {22000, 22000}, {5000, 21000}}));
  Analyse();
  const std::vector<std::string> lines = ReportLines(ReadAll(report));
  MonospaceParent parent;
  FTextDocument document("Flight Performance Report", 1);
  // Blanks that a paragraph keeps: the columns stay where the file has them.
  for (std::string line : lines) {
    for (size_t at = line.find(' '); at != std::string::npos; at = line.find(' ', at + 2)) line.replace(at, 1, "\xC2\xA0");
    document.AddParagraph(FParagraph::FParagraphFromText(line.c_str(), 0, 10, 0));
  }
  FTextDocumentWindow window(RECT{0, 0, 950, 550}, &document, &parent);
  ASSERT_TRUE(window.IsCreated());
  platform::testing::ProcessPendingMessages();
  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(window.GetHwnd());
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(window.GetHwnd(), std::string(folder) + "/performance_report.png");
  EXPECT_GT(CountDark(Region(shot, 0, 0, 300, 100)), 50);
}

TEST_F(PerformanceReportTest, WithoutAReportFileOrATaskNothingIsWritten) {
  const std::string report = AskForReports("absent.txt", false);
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  Fly(MakeTrack({{-2000, 0}, {22000, -2000}, {22000, 22000}, {-1000, 20500}}));
  Analyse();
  EXPECT_FALSE(std::filesystem::exists(report));
  std::ofstream{report};
  document_.task.reset();
  Analyse().WriteReport(GetCurrentTask());
  EXPECT_EQ(ReadAll(report), "");
}

TEST_F(PerformanceReportTest, ColumnsAndMarksShowTheFixesAsThePilotSetThem) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  const Track track = MakeTrack({{-2000, 0}, {22000, -2000}, {22000, 22000}, {5000, 21000}});
  Fly(track);
  FPerformance& result = Analyse();
  const FTask* task = document_.task.get();
  ASSERT_TRUE(result.IsPartial(3));
  const CAnalysisPosition& start = *result.GetPosition(0);
  const CAnalysisPosition& finish = *result.GetPosition(3);
  EXPECT_EQ(start.GetDetailText(kPositionLabelColumn, task), task->GetPointLabel(0));
  EXPECT_EQ(start.MakeValue(kPositionLegColumn, task), nullptr);
  EXPECT_NEAR(result.GetPosition(2)->MakeValue(kPositionLegColumn, task)->GetValue(), task->GetLegLength(2), 1e-9);
  EXPECT_EQ(start.GetTime(kPositionTimeColumn).GetSeconds(), track.Seconds(start.GetAchievingFix()));
  EXPECT_FALSE(start.GetTime(kPositionLegColumn).IsDefined());
  const auto fix = finish.MakeValue(kPositionFixColumn, task);
  ASSERT_NE(fix, nullptr);
  EXPECT_EQ(fix->GetValue(), static_cast<double>(track.points.size()));
  EXPECT_EQ(fix->GetText(), "");
  EXPECT_EQ(finish.GetDetailText(kPositionAchievementColumn, task), finish.GetAchievementText(task));
  // A partial finish: the distance in brackets, no speed.
  EXPECT_EQ(result.GetResultText(), "(" + TaskDistanceText(result.GetAchievedDistance()) + ")");
  EXPECT_EQ(std::string(finish.GetAchievementText(task)).front(), '(');

  // Marks: by hand "a", an engine end "e", nothing without a fix whatever the flags.
  CAnalysisPosition position(&result);
  const struct {
    DWORD fix;
    void (*set)(CAnalysisPosition&, DWORD);
    const char* mark;
  } marks[] = {{7, [](CAnalysisPosition& p, DWORD f) { p.SetByHand(f); }, "a"},
               {7, [](CAnalysisPosition& p, DWORD f) { p.SetPartial(f, kPositionEndsAtCutOff); }, "a"},
               {7, [](CAnalysisPosition& p, DWORD f) { p.SetPartial(f, kPositionEndsAtEngineRun); }, "e"},
               {0, [](CAnalysisPosition& p, DWORD f) { p.SetPartial(f, kPositionEndsAtEngineRun); }, ""},
               {0, [](CAnalysisPosition& p, DWORD f) { p.SetByHand(f); }, ""},
               {7, [](CAnalysisPosition& p, DWORD f) { p.Set(f); }, ""}};
  for (const auto& m : marks) {
    m.set(position, m.fix);
    EXPECT_STREQ(position.GetMark(), m.mark) << m.fix;
  }
  // The mark is the fix column's text; an excluded position has no fix value.
  result.GetPosition(2)->SetByHand(result.GetAchievedFix(2));
  EXPECT_EQ(result.GetPosition(2)->MakeValue(kPositionFixColumn, task)->GetText(), "a");
  result.ExcludePosition(2);
  EXPECT_EQ(result.GetPosition(2)->MakeValue(kPositionFixColumn, task), nullptr);
  // Saved states come back newest first; the kept bit 0x01 stays through them.
  position.SaveAndSet(11, kPositionAchieved);
  position.SaveAndSet(12, kPositionAchieved | kPositionByHand);
  EXPECT_EQ(position.GetAchievingFix(), 12u);
  position.RestoreSaved();
  EXPECT_EQ(position.GetAchievingFix(), 11u);
  position.RestoreSaved();
  EXPECT_EQ(position.GetAchievingFix(), 7u);
  position.RestoreSaved();
  EXPECT_EQ(position.GetAchievingFix(), 7u);
  // Without an achieved start there is no result text.
  result.GetPosition(0)->Clear();
  EXPECT_EQ(result.GetResultText(), "");
}

}  // namespace
