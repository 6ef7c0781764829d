// Bulletins written by the tests merged into a chart airspace that already holds a NOTAM.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "airspace/airspace_definition_sets.h"
#include "airspace_ui/airspace_layer.h"
#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "foundation/dword_option.h"
#include "foundation/mutex_lock.h"
#include "map/oro_layer.h"
#include "map/oro_window.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "messages/test_report_sink.h"
#include "notam/notam_entity.h"
#include "notam/notam_merge.h"
#include "notam/notam_test_support.h"
#include "notam/string_ids.h"
#include "platform/sys/sync_object.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using MergeLines = std::vector<std::string>;

// Keeps the list's order, so a comparison with the result checks the sequence as well as the
// texts.
MergeLines MergeTexts(const FStringList& list) {
  MergeLines texts;
  for (POSITION pos = list.GetHeadPosition(); pos;) texts.emplace_back(list.GetNext(pos).GetString());
  return texts;
}

// Every test starts with a danger area and the NOTAM OLD1/16 in the airspace, so what a merge
// removes can be told from what it must leave.
class NotamMergeTest : public NotamAirspaceTest {
 protected:
  void SetUp() override {
    NotamAirspaceTest::SetUp();
    UseChart();
    AddZone("D123", airspace_types::kDanger, 0, 0, 4000);
    AddNotam("OLD1/16");
  }
  // Each call overwrites the same file, so a bulletin has to be merged before the next one is
  // written. Binary mode keeps the line ends at exactly CR LF, which matters where a test compares
  // file sizes. No lines give an empty file.
  std::string Bulletin(const MergeLines& lines) {
    const std::string path = programFolder.File("bulletin.txt");
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
    return path;
  }
  // Names come in the order the airspace holds its zones. Empty places are passed over, and the
  // type test keeps the danger area out.
  MergeLines NotamNames() {
    MergeLines names;
    for (const FAirspaceZone* zone : Zones()) {
      if (zone && zone->GetType() == airspace_types::kNotam) names.emplace_back(zone->GetName().GetString());
    }
    return names;
  }
  MergeLines CountNames() const {
    MergeLines names;
    for (POSITION pos = status.GetCounts().GetHeadPosition(); pos;)
      names.emplace_back(static_cast<const FItem*>(status.GetCounts().GetNext(pos))->GetName().GetString());
    return names;
  }
};

// The tests' NOTAMs share this Q line, and so one circle centre, which is what makes their labels
// compete for places.
constexpr char kQ[] = "Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W005";

TEST_F(NotamMergeTest, ABulletinReplacesTheNotamsHeld) {
  // Two references come before three NOTAMs with a Q line. A1234/16 is also in the bulletin in
  // full, while A9999/16 is known only by its reference; A2222/16 comes twice.
  FNotamMerge merge(
      Bulletin({"Narrative Bulletin EGTT", "PIB includes NOTAM SNOWTAM BIRDTAM", "PERIOD: 16/05/29 TO 16/05/30",
                "Not collected", "----", "A3000/16 SEE NOTAM A1234/16", "A3001/16 SEE NOTAM A9999/16", kQ,
                "DANGER AREA EGD123 ACTIVE. A1234/16", kQ, "PARACHUTING A2222/16", kQ, "PARACHUTING AGAIN A2222/16"})
          .c_str(),
      &Airspace(), BoxReportSink(), StatusBarProgress());
  EXPECT_EQ(merge.Merge(status), 1);
  // "Not collected" is missing from the expected lines: the header ends with the PERIOD line,
  // although the dashes come only after a further line.
  EXPECT_EQ(MergeTexts(merge.GetHeaderLines()),
            (MergeLines{"Narrative Bulletin EGTT", "PIB includes NOTAM SNOWTAM BIRDTAM", "PERIOD: 16/05/29 TO 16/05/30"}));
  EXPECT_EQ(MergeTexts(status.GetExcludedKinds()), (MergeLines{"SNOWTAM", "BIRDTAM", "ASHTAM"}));
  // The reference to a NOTAM of the bulletin is dropped, the other kept.
  EXPECT_EQ(NotamNames(), (MergeLines{"A1234/16", "A2222/16", "A9999/16"}));
  EXPECT_EQ(status.GetCount("References (skipped)"), 1);
  EXPECT_EQ(status.GetCount("References (retained)"), 1);
  // The three are the blocks with a Q line: the repeated A2222/16 counts twice and the retained
  // A9999/16 not at all. The label test below agrees, with five blocks counted for four names.
  EXPECT_EQ(status.GetCount("total NOTAMs"), 3);
  EXPECT_EQ(status.GetCount("replaced"), 1);
  EXPECT_TRUE(merge.GetMergedNames().HasKey("A2222/16"));
  // The check is on names, so an entry for one of these would fail the test even with a count of
  // zero.
  for (const std::string& name : CountNames()) {
    EXPECT_NE(name, "UNK0000");
    EXPECT_NE(name, "skipped");
    EXPECT_NE(name, "with no Q line");
  }
}

TEST_F(NotamMergeTest, TheParsingReportFramesTheNotamsBlocks) {
  const MergeLines bulletin{"Narrative Bulletin EGTT", "PERIOD: 16/05/29", "----", kQ, "PARACHUTING A2222/16"};
  // This first merge runs before the report option is set, as the contrast to the second.
  FNotamMerge quiet(Bulletin(bulletin).c_str(), &Airspace(), BoxReportSink(), StatusBarProgress());
  EXPECT_EQ(quiet.Merge(status), 1);
  EXPECT_EQ(status.GetReportLines().GetNameById(5), "");

  const std::string reportPath = GetApplication()->GetReportPath().GetString();
  std::ofstream(reportPath, std::ios::binary).flush();  // reports go only to a report file the pilot made
  FFlagOption("REPORTS,NOTAMs,0,parse").Set(TRUE);
  // A status of its own keeps the second merge's lines apart from whatever the quiet merge put
  // into the fixture's.
  FImportStatus reported;
  FNotamMerge merge(Bulletin(bulletin).c_str(), &Airspace(), BoxReportSink(), StatusBarProgress());
  EXPECT_EQ(merge.Merge(reported), 1);
  // Reset before the ASSERT below, which would leave the test on failure with the option still on.
  FFlagOption("REPORTS,NOTAMs,0,parse").Set(FALSE);
  MergeLines lines;
  for (POSITION pos = reported.GetReportLines().GetHeadPosition(); pos;)
    lines.emplace_back(static_cast<const FItem*>(reported.GetReportLines().GetNext(pos))->GetName().GetString());
  // Guards the indexing that follows; without it a short report would be read past its end.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "NOTAM Parsing -");
  EXPECT_EQ(lines[1], programFolder.File("bulletin.txt"));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Narrative Bulletin EGTT"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "////"), lines.end()) << "the NOTAM's block";
  EXPECT_EQ(lines.back(), "End of NOTAM Parsing Report");
  // The merge writes its report file itself.
  const std::string report = ReadWhole(reportPath);
  // The later searches begin here, so they prove the order too. Were the heading missing, start
  // would be npos and both of them would fail as well.
  const size_t start = report.find("NOTAM Parsing -");
  EXPECT_NE(start, std::string::npos) << report;
  EXPECT_NE(report.find("Narrative Bulletin EGTT", start), std::string::npos);
  EXPECT_NE(report.find("End of NOTAM Parsing Report", start), std::string::npos);
}

TEST_F(NotamMergeTest, ProgressFollowsTheBytesRead) {
  const std::string path = Bulletin({"----", kQ, "PARACHUTING A2222/16"});
  // Has to exist before the merge, since it is what collects the progress messages sent to the
  // main window.
  platform::testing::MainWindowStandIn main;
  FNotamMerge merge(path.c_str(), &Airspace(), BoxReportSink(), StatusBarProgress());
  EXPECT_EQ(merge.Merge(status), 1);
  const auto messages = main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END);
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages.front().message, static_cast<UINT>(WM_PROGRESS_BEGIN));
  EXPECT_EQ(messages.front().wParam, 380u);
  // The range is the file's size in bytes with the line ends: "----" alone accounts for 6.
  EXPECT_EQ(messages.front().lParam, static_cast<LPARAM>(std::filesystem::file_size(path)));
  EXPECT_EQ(messages.back().message, static_cast<UINT>(WM_PROGRESS_END));
  const auto steps = main.Messages(WM_PROGRESS_SET, WM_PROGRESS_SET);
  ASSERT_FALSE(steps.empty());
  // The last step equals the full range, so progress ends with the whole file read and not at the
  // last NOTAM's start.
  EXPECT_EQ(steps.back().lParam, static_cast<LPARAM>(std::filesystem::file_size(path)));
}

// Each NOTAM's label steps 750 m east and south off the labels of the NOTAMs merged before it
// (its own circle's centre first); a repeated name steps off the NOTAM it then replaces, whose
// label place is free for the next.
TEST_F(NotamMergeTest, LabelsStepOffThoseMergedBeforeAndAReplacedNotamFreesItsPlace) {
  MergeLines lines{"----"};
  for (const char* name : {"A0001/26", "A0002/26", "A0001/26", "A0003/26", "A0004/26"}) {
    lines.insert(lines.end(), {kQ, "E) PARACHUTE DROPPING WI 2NM RADIUS OF 5130N00030W.",
                               std::string("SCHEDULE: 0800-1700 ") + name});
  }
  FNotamMerge merge(Bulletin(lines).c_str(), &Airspace(), BoxReportSink(), StatusBarProgress());
  ASSERT_EQ(merge.Merge(status), 1);
  EXPECT_EQ(status.GetCount("total NOTAMs"), 5);
  EXPECT_EQ(NotamNames(), (MergeLines{"A0001/26", "A0002/26", "A0003/26", "A0004/26"}));
  // Steps from the circle's centre, in the order of the NOTAMs held: a NOTAM's item E circle
  // and Q circle share the centre and their labels their step.
  std::vector<std::vector<int>> steps;
  // Measures every label as a number of steps from its own circle, one inner list for each NOTAM.
  for (const FAirspaceZone* zone : Zones()) {
    if (!zone || zone->GetType() != airspace_types::kNotam) continue;
    std::vector<int> taken;
    const FEntityOblist& drawings = zone->GetChildList();
    for (POSITION pos = drawings.GetHeadPosition(); pos;) {
      const FCommandList& commands = FEntityList::EntityAt(drawings.GetNext(pos))->GetCommands();
      FGridPoint centre;
      for (POSITION at = commands.GetHeadPosition(); at;) {
        const auto* command = static_cast<const FCommand*>(commands.GetNext(at));
        // The centre is remembered as the commands go by, which relies on a drawing's circle
        // coming before its label.
        if (command->GetType() == kDrawCircle) centre = command->GetCentre();
        if (command->GetType() != kDrawLabel) continue;
        const FGridPoint label = command->GetCentre();
        const double step = (label.GetX() - centre.GetX()) / 750;
        // Grid y grows to the north, so a step east has to come with an equal fall in y.
        EXPECT_NEAR(label.GetY() - centre.GetY(), -750 * step, 1e-6);
        // Thousandths make whole numbers that compare exactly yet still show a part step: 2 steps
        // give 2000, one and a half would give 1500.
        taken.push_back(static_cast<int>(std::lround(step * 1000)));
      }
    }
    steps.push_back(taken);
  }
  // The first A0001/26 takes step 0 and A0002/26 step 1. The second A0001/26 finds both taken,
  // goes to 2 and frees 0 as it replaces the first. A0003/26 then gets 0, and A0004/26, with 0 to
  // 2 taken, gets 3. Each value stands twice, for the item E circle and the Q circle.
  EXPECT_EQ(steps, (std::vector<std::vector<int>>{{2000, 2000}, {1000, 1000}, {0, 0}, {3000, 3000}}));
}

TEST_F(NotamMergeTest, ABulletinWithoutNotamsLeavesThoseHeld) {
  // Three ways to hold no NOTAM: a header with nothing after it, an empty file, and a web page
  // saved in place of the bulletin.
  for (const MergeLines& lines : {MergeLines{"Narrative Bulletin EGTT", "PERIOD: 16/05/29", "----"}, MergeLines{},
                                  MergeLines{"<html><body>Service unavailable</body></html>"}}) {
    // Clears earlier boxes, so that the count of one below belongs to this pass alone.
    TakeBoxes();
    FNotamMerge merge(Bulletin(lines).c_str(), &Airspace(), BoxReportSink(), StatusBarProgress());
    EXPECT_EQ(merge.Merge(status), 0);
    // The old NOTAM has to survive, so nothing held may be removed before the input has proved to
    // contain a NOTAM.
    EXPECT_EQ(NotamNames(), MergeLines{"OLD1/16"});
    const std::vector<std::string> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("W1791  Warning - no NOTAMs found in input file"), std::string::npos) << boxes[0];
  }
}

// The merge reports to the sink and progress it is handed and shows nothing itself; a
// bulletin without NOTAMs ends its progress before it warns.
TEST_F(NotamMergeTest, TheMergeReportsToTheSinkAndProgressItIsHanded) {
  TakeBoxes();
  // The recorders stand in for the message box and the status bar, so each call the merge makes
  // can be read back.
  messages_testing::RecordingReportSink sink;
  messages_testing::RecordingProgress progress;
  const std::string path = Bulletin({"Narrative Bulletin EGTT", "----"});
  FNotamMerge empty(path.c_str(), &Airspace(), sink, progress);
  EXPECT_EQ(empty.Merge(status), 0);
  EXPECT_EQ(sink.ReportIds(), std::vector<UINT>{kIdsNoNotamsFound});
  EXPECT_EQ(sink.reports[0].Severity, FReportSeverity::kWarning);
  const std::vector<std::string> calls = progress.calls;
  // At least a begin, one call between and the end; it also makes front and back valid to read.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front(),
            "begin " + std::to_string(kIdsMergingNotams) + " " + std::to_string(std::filesystem::file_size(path)));
  EXPECT_EQ(calls.back(), "end");

  messages_testing::RecordingReportSink quiet;
  // Emptied so that the single "end" counted below can only come from the second merge.
  progress.calls.clear();
  FNotamMerge merge(Bulletin({"----", kQ, "PARACHUTING A2222/16"}).c_str(), &Airspace(), quiet, progress);
  EXPECT_EQ(merge.Merge(status), 1);
  EXPECT_TRUE(quiet.reports.empty());
  EXPECT_EQ(progress.calls.back(), "end");
  // A second end would show that the merge closes its progress on more than one path.
  EXPECT_EQ(std::count(progress.calls.begin(), progress.calls.end(), "end"), 1);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
}

// The map's drawing thread reads the airspace only while it holds the airspace layer's lock:
// whether a zone is shown (the set that the NOTAMs' removal empties) and the airspace's NOTAMs.
// The merge takes that lock for each NOTAM it removes or adds, so the thread reads either side
// of a change and never a NOTAM being deleted (ThreadSanitizer and AddressSanitizer tell).
TEST_F(NotamMergeTest, TheDrawingThreadNeverReadsTheAirspaceHalfwayThroughAChange) {
  // With its built flag cleared, this zone is put into the shown set by hand. The removal of the
  // NOTAMs empties that set, so the zone's visibility changes while the thread is reading it.
  FAirspaceZone* shownByNotam = AddZone("D456", airspace_types::kDanger, 20000, 0, 4000);
  shownByNotam->SetFlags(shownByNotam->GetFlags() & ~FDrawingEntity::kFlagBuilt);
  Airspace().GetShownSet().SetValue(reinterpret_cast<DWORD_PTR>(shownByNotam), shownByNotam);
  for (const char* name : {"OLD2/16", "OLD3/16", "OLD4/16"}) AddNotam(name);
  MergeLines lines{"Narrative Bulletin EGTT", "PERIOD: 16/05/29 TO 16/05/30", "----"};
  // Numbers 1000 to 1039 make 40 NOTAMs, each a separate change under the lock, which gives the
  // thread many chances to meet one.
  for (int i = 1000; i < 1040; ++i) lines.insert(lines.end(), {kQ, "PARACHUTING A" + std::to_string(i) + "/16"});
  const std::string bulletin = Bulletin(lines);

  ROroWindow window;
  window.SetWindowFlags(ROroWindow::kWindowThreaded);
  ROroLayer layer(&window, FAirspaceLayer::kLayerId, 0);
  // The window is made threaded before its layer is created. Without an enabled mutex the locking
  // below would exclude nobody and the test would prove nothing.
  ASSERT_TRUE(layer.GetMutex().IsEnabled());
  const FAirspace* airspace = &Airspace();
  std::atomic<bool> stop{false};
  std::atomic<int> passes{0};
  std::atomic<int> seen{0};
  std::thread drawing([&] {
    while (!stop) {
      {
        // The lock lives only in this inner block, so it is released before the pass is counted
        // and the thread yields; the merge can then take it.
        FMutexLock lock(&layer.GetMutex());
        if (!lock.Lock(platform::INFINITE)) break;
        int count = shownByNotam->IsHidden() ? 0 : 1;
        const FEntityOblist& entities = airspace->GetEntities();
        for (POSITION pos = entities.GetHeadPosition(); pos;) {
          const auto* zone = dynamic_cast<const FAirspaceEntity*>(FEntityList::EntityAt(entities.GetNext(pos)));
          // Reading the name touches the entity's own memory, so a NOTAM deleted too early would
          // be caught here.
          if (zone && zone->HasType(airspace_types::kNotam) && !zone->GetName().IsEmpty()) ++count;
        }
        // Replaces the last value instead of adding to it, so seen describes the latest finished
        // pass.
        seen = count;
      }
      ++passes;
      std::this_thread::yield();
    }
  });
  while (passes == 0) std::this_thread::yield();
  // The thread has finished at least one pass by now, so the merge starts against a reader already
  // at work.
  FNotamMerge merge(bulletin.c_str(), &Airspace(), BoxReportSink(), StatusBarProgress());
  const int merged = merge.Merge(status);
  // Two more passes are awaited because the first to finish may have begun before the merge ended.
  // The second began after it, so seen then describes the merged airspace.
  const int before = passes;
  while (passes < before + 2) std::this_thread::yield();
  stop = true;
  // Joined before the checks, so NotamNames can read the airspace without the lock, and before the
  // window and layer that the thread uses are destroyed.
  drawing.join();
  EXPECT_EQ(merged, 1);
  EXPECT_EQ(NotamNames().size(), 40u);
  // A count of 41 would mean that the danger area was still shown after the NOTAMs' removal.
  EXPECT_EQ(seen, 40) << "the NOTAMs and no zone shown for them any more";
}

}  // namespace
