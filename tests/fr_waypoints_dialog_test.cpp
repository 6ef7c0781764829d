// The recorder's waypoints page against a simulated recorder and a chart waypoint file: what it
// stages, the copies both ways and the transfer with the recorder's capacity.
#include "import_ui/fr_waypoints_dialog.h"

#include <gtest/gtest.h>

#include "tests/recorder_window_test_support.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_table_cursor.h"
#include "waypoints/waypoints.h"

using platform::testing::VolksloggerSimulator;
using recorder_testing::ChartWaypoint;

namespace {

// Exercises the page through its lists, its statics and its buttons, then checks what reached the
// simulated recorder or the chart file. A test first fills recorder_ and, if it needs one, the
// chart's waypoint file, because the page loads both as it opens. Waypoints then move from chart
// to stage to recorder, or from stage to chart, by simulated clicks. Message box answers are
// queued before the click that raises the box. The helpers turn list columns and statics into
// plain strings, so one comparison covers content, order and row count.
class RecorderWaypointsPage : public recorder_testing::RecorderWindowTest {
 protected:
  // Gives null when the window does not open, so callers assert on the result before using it. Set
  // up the recorder and the chart beforehand: the staged rows are read during this call.
  FFRWaypointsDialog* OpenPage() {
    FFlightRecorderFrame* frame = Open();
    return frame ? ShowPage<FFRWaypointsDialog>(frame, FFlightRecorderTabs::kWaypointsPage) : nullptr;
  }
  // Takes the cells by column key from top to bottom. A list without records still yields one
  // cell, the "(empty)" row under "Label".
  static std::vector<std::string> Column(FListCtrl& list, const char* key) {
    std::vector<std::string> cells;
    for (int row = 0; row < list.GetItemCount(); ++row) cells.push_back(list.GetCellText(row, key).str());
    return cells;
  }
  static std::string Static(CWnd* page, int id) { return GetWindowTextOrEmpty(::GetDlgItem(page->m_hWnd, id)).str(); }
};

// The names differ, so copying to the stage, which merges equal names, keeps the full count. The
// zero padding makes name order and number order agree: WP0500 is the 500th either way.
std::vector<ChartWaypoint> Numbered(int count) {
  std::vector<ChartWaypoint> waypoints;
  for (int i = 1; i <= count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "WP%04d", i);
    // The fields are name, label, type and elevation.
    waypoints.push_back({name, "", "T", ""});
  }
  return waypoints;
}

}  // namespace

TEST_F(RecorderWaypointsPage, TheRecordersWaypointsAreStagedFromIndexOneAndCannotBeSentBeforeACopy) {
  // The last field is the recorder's flags: 1 shows as type L and 4 as A, so 5 = 4 + 1 shows as LA
  // and 0 as an empty type.
  recorder_.AddWaypoint({"Nympsfield", 51.71f, -2.28f, 0});
  recorder_.AddWaypoint({"Lasham Airfield", 51.19f, -1.03f, 5});
  recorder_.AddWaypoint({"Didcot", 51.6f, -1.25f, 1});
  FFRWaypointsDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  const std::vector<std::string> calls = recorder_.Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ReadWayPoint"), 3) << "index 0 is the recorder's own";
  // Labels are the recorder's names cut to eight characters: "Lasham Airfield" becomes "Lasham A",
  // the space included.
  EXPECT_EQ(Column(page->GetStageList(), "Label"), (std::vector<std::string>{"Nympsfie", "Lasham A", "Didcot"}));
  EXPECT_EQ(Column(page->GetStageList(), "Type"), (std::vector<std::string>{"", "LA", "L"}));
  EXPECT_EQ(page->GetStagedRecords().GetRecordAt(1)->GetSource(), "Volkslogger");
  // The recorder holds floats. 51.19f differs from the double 51.19 by up to about 2e-6, so the
  // comparison needs a tolerance.
  EXPECT_NEAR(page->GetStagedRecords().GetRecordAt(1)->GetWaypoint().GetGeoPoint().GetLatitude(), 51.19, 1e-5);
  EXPECT_EQ(Static(page, FFRWaypointsDialog::kCapacityId), "500");
  EXPECT_EQ(Static(page, FFRWaypointsDialog::kStageCountId), "3");
  // No waypoint table on the chart: neither copy, and the statics keep the template's text.
  EXPECT_EQ(Column(page->GetChartList(), "Label"), std::vector<std::string>{"(empty)"});
  EXPECT_FALSE(Enabled(page, FFRWaypointsDialog::kCopyToStageId));
  EXPECT_FALSE(Enabled(page, FFRWaypointsDialog::kCopyToChartId));
  EXPECT_FALSE(Enabled(page, FFRWaypointsDialog::kTransferId)) << "nothing changed yet";
  EXPECT_EQ(Static(page, FFRWaypointsDialog::kFileId), "");
  EXPECT_TRUE(Boxes().empty());
  // Lets outstanding paint messages run before the optional picture is taken.
  platform::testing::ProcessPendingMessages();
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(main_.m_hWnd, std::string(folder) + "/recorder_waypoints.png");
}

TEST_F(RecorderWaypointsPage, AnUnreadableWaypointIsStagedAsErrorAndTheReadingGoesOn) {
  recorder_.AddWaypoint({"Nympsfield", 51.71f, -2.28f, 0});
  recorder_.AddWaypoint({"Didcot", 51.6f, -1.25f, 1});
  // The code 9 comes back for both reads, which gives two "error" rows and two identical boxes;
  // the first failure does not end the loop.
  recorder_.FailCall("ReadWayPoint", 9);
  FFRWaypointsDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Column(page->GetStageList(), "Label"), (std::vector<std::string>{"error", "error"}));
  EXPECT_TRUE(page->GetStagedRecords().GetRecordAt(0)->GetWaypoint().IsUndefined());
  EXPECT_EQ(Boxes(), std::vector<std::string>(2, "E0630  DLL error - unexpected return code '9' from DLL function: "
                                                 "'ReadWayPoint'"));
}

TEST_F(RecorderWaypointsPage, CopyingStagesOneRecordPerNameTheLaterInTableOrder) {
  // ALPHA and Alpha count as one name because case is ignored.
  UseChartWaypoints({{"ALPHA", "A2", "T", ""}, {"Alpha", "A1", "A", ""}, {"Bravo", "B", "L", ""}});
  recorder_.AddWaypoint({"Old", 51.0f, -1.0f, 0});
  FFRWaypointsDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Column(page->GetChartList(), "Name"), (std::vector<std::string>{"ALPHA", "Alpha", "Bravo"}));
  EXPECT_EQ(Static(page, FFRWaypointsDialog::kFileId), "club.wpt");
  EXPECT_EQ(Static(page, FFRWaypointsDialog::kChartCountId), "3");
  EXPECT_FALSE(Enabled(page, FFRWaypointsDialog::kTransferId));
  Click(page, FFRWaypointsDialog::kCopyToStageId);
  // Three chart records give two rows: A1 replaces A2 as the later of the equal names. "Old" is
  // gone too, so the copy replaces the stage instead of adding to it.
  EXPECT_EQ(Column(page->GetStageList(), "Label"), (std::vector<std::string>{"A1", "B"}));
  EXPECT_EQ(page->GetChanged(), 1);
  EXPECT_TRUE(Enabled(page, FFRWaypointsDialog::kTransferId));
  EXPECT_TRUE(Enabled(page, FFRWaypointsDialog::kCopyToChartId));
}

TEST_F(RecorderWaypointsPage, ATransferWritesUpToTheCapacityAndReadsBack) {
  UseChartWaypoints({{"Lasham", "LSH", "LA", ""}, {"Membury", "MEM", "D", ""}, {"Sutton", "SUT", "A", ""},
                     {"Tower", "TWR", "T", ""}});
  FFRWaypointsDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Click(page, FFRWaypointsDialog::kCopyToStageId);
  Click(page, FFRWaypointsDialog::kTransferId);
  EXPECT_EQ(LastBox(), "I1730  Transfer of waypoints to external device completed");
  const std::vector<VolksloggerSimulator::Waypoint> written = recorder_.Waypoints();
  ASSERT_EQ(written.size(), 4u);
  struct Case {
    const char* name;
    int flags;
  };
  // The chart's types become flags: LA gives 4 + 1 = 5, D gives 1, A gives 4 and T gives 0.
  const Case cases[] = {{"Lasham", 5}, {"Membury", 1}, {"Sutton", 4}, {"Tower", 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(written[i].name, cases[i].name);
    EXPECT_EQ(written[i].flags, cases[i].flags) << cases[i].name;
  }
  EXPECT_EQ(written[0].latitude, 52.01f);
  EXPECT_EQ(written[0].longitude, 1.25f);
  // A new window reads them back.
  FFRWaypointsDialog* again = OpenPage();
  ASSERT_NE(again, nullptr);
  // Only the names survive the trip through the recorder: LSH comes back as Lasham. In the same
  // way Membury's type D returns as L and Tower's T as empty, since the flags cannot tell them
  // apart.
  EXPECT_EQ(Column(again->GetStageList(), "Label"), (std::vector<std::string>{"Lasham", "Membury", "Sutton", "Tower"}));
  EXPECT_EQ(Column(again->GetStageList(), "Type"), (std::vector<std::string>{"LA", "L", "A", ""}));
}

TEST_F(RecorderWaypointsPage, MoreThanTheCapacityAsksAndSendsTheFirst500OnYes) {
  UseChartWaypoints(Numbered(501));
  FFRWaypointsDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Click(page, FFRWaypointsDialog::kCopyToStageId);
  // Drops boxes shown so far, so that the exact comparison below sees only those of the transfer.
  platform::testing::ForgetShownMessageBoxes();

  platform::testing::AnswerMessageBoxes({IDNO});
  Click(page, FFRWaypointsDialog::kTransferId);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "Q1732 Requested transfer of 501 waypoints exceeds external device capacity which is 500\n\n"
                         "Do you want to continue up to that capacity?",
                         "E1731  Transfer of waypoints to external device did not complete"}));
  // Answering No writes nothing, not even the part that would fit.
  EXPECT_TRUE(recorder_.Waypoints().empty());

  platform::testing::ForgetShownMessageBoxes();
  platform::testing::AnswerMessageBoxes({IDYES});
  Click(page, FFRWaypointsDialog::kTransferId);
  EXPECT_EQ(LastBox(), "I1730  Transfer of waypoints to external device completed");
  const std::vector<VolksloggerSimulator::Waypoint> written = recorder_.Waypoints();
  ASSERT_EQ(written.size(), 500u);
  EXPECT_EQ(written.back().name, "WP0500");
}

// The boundary case: 500 fits and raises only the completion box, while 501 asks.
TEST_F(RecorderWaypointsPage, ExactlyTheCapacityIsSentWithoutAQuestion) {
  UseChartWaypoints(Numbered(500));
  FFRWaypointsDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Click(page, FFRWaypointsDialog::kCopyToStageId);
  platform::testing::ForgetShownMessageBoxes();
  Click(page, FFRWaypointsDialog::kTransferId);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"I1730  Transfer of waypoints to external device completed"});
  EXPECT_EQ(recorder_.Waypoints().size(), 500u);
}

TEST_F(RecorderWaypointsPage, CopyingToTheChartAsksBeforeReplacingItsRecords) {
  UseChartWaypoints({{"Zulu", "Z", "T", ""}});
  recorder_.AddWaypoint({"Nympsfield", 51.71f, -2.28f, 0});
  recorder_.AddWaypoint({"Didcot", 51.6f, -1.25f, 1});
  FFRWaypointsDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  platform::testing::AnswerMessageBoxes({IDNO});
  Click(page, FFRWaypointsDialog::kCopyToChartId);
  EXPECT_EQ(LastBox(),
            "Q1783  This action will replace all 1 waypoints in file 'club.wpt'\n\nDo you want to continue?");
  EXPECT_EQ(Column(page->GetChartList(), "Name"), std::vector<std::string>{"Zulu"});

  platform::testing::AnswerMessageBoxes({IDYES});
  Click(page, FFRWaypointsDialog::kCopyToChartId);
  // The table's hint reloaded the chart list.
  EXPECT_EQ(Column(page->GetChartList(), "Name"), (std::vector<std::string>{"Didcot", "Nympsfield"}));
  EXPECT_EQ(Static(page, FFRWaypointsDialog::kChartCountId), "2");
  // A separate table object loads the file from disk, which proves the copy was saved and not
  // merely shown in the list.
  FWaypoints reread(tablePath_.c_str());
  ASSERT_TRUE(reread.Load());
  EXPECT_EQ(reread.CountRecords(), 2);
  EXPECT_EQ(reread.FindByLabel("Didcot").GetName(), "Didcot");
}

TEST_F(RecorderWaypointsPage, RecordsCopiedBackToTheChartKeepTheirColumnsInTheNewFile) {
  // Each record's columns stand in the file; copied into a file made anew they must be written
  // there afresh, not where they stood in the old one.
  UseChartWaypoints({{"Alpha", "A", "T", "123.5"}, {"Bravo", "B", "T", "250"}, {"Charlie", "C", "T", "7"}});
  FFRWaypointsDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Click(page, FFRWaypointsDialog::kCopyToStageId);
  platform::testing::AnswerMessageBoxes({IDYES});
  Click(page, FFRWaypointsDialog::kCopyToChartId);
  FWaypoints reread(tablePath_.c_str());
  ASSERT_TRUE(reread.Load());
  ASSERT_EQ(reread.CountRecords(), 3);
  // The values differ in length, so text left at old column positions would show up as a wrong
  // elevation.
  const char* const elevations[] = {"123.5", "250", "7"};
  FWaypointTableCursor cursor(&reread);
  for (const char* elevation : elevations) {
    // Next() comes before the first read as well. The expected order is that of the names: Alpha,
    // Bravo, Charlie.
    ASSERT_TRUE(cursor.Next());
    EXPECT_EQ(cursor.GetWaypointRecord()->GetElevation(), elevation);
  }
}
