// The inspect dialog over the chart "Wales": opened for a feature, read-only, following newly
// pointed features, its compact view kept per chart, and its Edit posted to the map window.
#include "waypoints_ui/waypoint_inspect_dialog.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "messages/private_messages.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_styles.h"
#include "platform/win/window_messages.h"
#include "tasks/task.h"
#include "ui/box_report_sink.h"
#include "waypoints_ui/waypoint_dialog_test_support.h"
#include "waypoints_ui/waypoint_map_feature.h"

namespace {

using Inspect = FWaypointInspectDialog;

// open holds the handle of the one dialog under test, and ClientHeight and Scroll work on it
// without being handed a window. OpenOn sets it; a test that makes the dialog close itself must
// set it back to null, or TearDown would destroy a handle that no longer names its window.
class WaypointInspectDialogTest : public WaypointDialogTest {
 protected:
  void TearDown() override {
    if (open) ::DestroyWindow(open);
    WaypointDialogTest::TearDown();
  }
  std::unique_ptr<PWaypointFeature> Feature(const FWaypoint& waypoint) {
    return std::make_unique<PWaypointFeature>(nullptr, waypoint, "T");
  }
  Inspect* OpenOn(PWaypointFeature* feature) {
    Inspect* dialog = Inspect::Open(feature, FDialog::kPlaceTop, map.hwnd());
    // A dialog that could not be made leaves open null, so TearDown then has nothing to destroy.
    open = dialog ? dialog->m_hWnd : nullptr;
    platform::testing::ProcessPendingMessages();
    return dialog;
  }
  // The client area leaves out caption and borders, so the heights can be compared as exact
  // thirds.
  int ClientHeight() const {
    RECT client{};
    ::GetClientRect(open, &client);
    return client.bottom - client.top;
  }
  // The message is sent as the scroll bar itself would send it, with the bar's handle in lParam.
  // The position fills the high word and matters only for the thumb codes.
  void Scroll(UINT code, int position = 0) {
    ::SendMessage(open, WM_VSCROLL, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(::GetDlgItem(open, Inspect::kScrollId)));
  }
  // Each string is the whole text of a box, so the tests search it for a code instead of comparing
  // it.
  std::vector<std::string> ReportedCodes() {
    std::vector<std::string> codes;
    for (const std::string& text : TakeBoxes()) codes.push_back(text);
    return codes;
  }

  HWND open = nullptr;
  platform::testing::RecordingWindow map;
};

}  // namespace

TEST_F(WaypointInspectDialogTest, AnInspectedWaypointShowsReadOnlyAndFollowsThePointer) {
  // The test owns the feature and the dialog gets a bare pointer; the same address is expected
  // back in the posted message below, so the feature must outlive the window.
  auto lasham = Feature(Stored("Lasham"));
  Inspect* dialog = OpenOn(lasham.get());
  ASSERT_NE(dialog, nullptr);
  // rfind from position 0 can match only at the very start, which makes this a prefix check.
  EXPECT_EQ(Caption(open).rfind("Inspect Waypoint", 0), 0u) << Caption(open);
  EXPECT_EQ(Text(open, Inspect::kLabelId), "LSH");
  for (int id : {Inspect::kLabelId, Inspect::kNameId, Inspect::kDescriptionId})
    EXPECT_TRUE(::GetWindowLong(::GetDlgItem(open, id), GWL_STYLE) & ES_READONLY) << id;
  EXPECT_TRUE(FieldOf<CLatitudeWnd>(open, Inspect::kLatitudeId).IsReadOnly());
  EXPECT_FALSE(Visible(open, Inspect::kSaveId));
  EXPECT_FALSE(Visible(open, Inspect::kPrintId));
  EXPECT_TRUE(Visible(open, Inspect::kEditId) && Enabled(open, Inspect::kEditId));
  RECT edit{}, more{};
  ::GetWindowRect(::GetDlgItem(open, Inspect::kEditId), &edit);
  ::GetWindowRect(::GetDlgItem(open, Inspect::kMoreId), &more);
  EXPECT_LT(edit.left, more.left) << "Edit in Save's place, More in Print's";
  // Without the variable no picture is written and the checks run the same.
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(open, std::string(folder) + "/waypoint_inspect.png");

  // Edit posts the layer's edit message with the feature to the map window.
  Click(open, Inspect::kEditId);
  // The edit message is posted, not sent, so the queue has to run before the map window has
  // recorded it.
  platform::testing::ProcessPendingMessages();
  const auto posted = map.Messages(WM_LAYER_MESSAGE, WM_LAYER_MESSAGE);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, 9349u);
  EXPECT_EQ(posted[0].lParam, reinterpret_cast<LPARAM>(lasham.get()));

  // Another feature is shown; one found nowhere keeps the shown one; the shown one closes it.
  auto membury = Feature(Stored("Membury"));
  ::SendMessage(open, WM_INSPECT_FEATURE, 0, reinterpret_cast<LPARAM>(membury.get()));
  EXPECT_EQ(Text(open, Inspect::kLabelId), "MEM");
  EXPECT_NE(Caption(open).find("Membury"), std::string::npos);
  // NOWH is not a label of the table, so the lookup fails: MEM stays in the fields and a single
  // box reports it.
  auto nowhere = Feature(FWaypoint(FGeoPoint(52.0, -4.0), "Nowhere", "NOWH"));
  ::SendMessage(open, WM_INSPECT_FEATURE, 0, reinterpret_cast<LPARAM>(nowhere.get()));
  EXPECT_EQ(Text(open, Inspect::kLabelId), "MEM");
  const auto boxes = ReportedCodes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("WptInspDlg:nInspt:E001"), std::string::npos) << boxes[0];
  ::SendMessage(open, WM_INSPECT_FEATURE, 0, reinterpret_cast<LPARAM>(nowhere.get()));
  // The lookup of nowhere failed, yet a second message with it closes the window: the dialog goes
  // by the feature last sent to it, not by the record still in its fields.
  EXPECT_FALSE(::IsWindow(open)) << "the feature shown again closes it";
  open = nullptr;
}

TEST_F(WaypointInspectDialogTest, ALabelFoundNowhereMakesNoWindowAndATemporaryShowsItsRecord) {
  auto nowhere = Feature(FWaypoint(FGeoPoint(52.0, -4.0), "Nowhere", "NOWH"));
  EXPECT_EQ(OpenOn(nowhere.get()), nullptr);
  const auto boxes = ReportedCodes();
  ASSERT_EQ(boxes.size(), 1u);
  // A failed lookup while opening reports E002, where the same failure in an open dialog reports
  // E001.
  EXPECT_NE(boxes[0].find("WptInspDlg:Cstr:E002"), std::string::npos) << boxes[0];
  // The table makes the temporary first, so the dialog can then find its record by label.
  const FWaypoint temporary = Table()->GenerateTemporary(Chart()->GeoToGrid(FGeoPoint(52.3, -4.0)), BoxReportSink());
  auto made = Feature(temporary);
  ASSERT_NE(OpenOn(made.get()), nullptr);
  EXPECT_EQ(Text(open, Inspect::kNameId), "Waypoint001");
}

TEST_F(WaypointInspectDialogTest, EditIsDisabledForAPointOfTheCurrentTask) {
  auto task = std::make_unique<FTask>(FALSE, 2);
  ASSERT_TRUE(task->InsertWaypoint(0, Stored("Membury"), FALSE));
  // release gives up the test's ownership as the task goes to the document.
  document.SetCurrentTask(task.release(), nullptr);
  // This feature is built separately from the task's point, so the dialog has to match the
  // waypoint itself and not an address.
  auto membury = Feature(Stored("Membury"));
  ASSERT_NE(OpenOn(membury.get()), nullptr);
  EXPECT_FALSE(Enabled(open, Inspect::kEditId));
}

TEST_F(WaypointInspectDialogTest, TheCompactViewScrollsByThirdsAndIsKeptForTheChart) {
  auto lasham = Feature(Stored("Lasham"));
  Inspect* dialog = OpenOn(lasham.get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->IsCompact());
  EXPECT_EQ(Text(open, Inspect::kMoreId), "Less");
  EXPECT_FALSE(Visible(open, Inspect::kScrollId));
  // The full height has to be measured before More is clicked, since every later expectation
  // derives from it.
  const int full = ClientHeight();
  Click(open, Inspect::kMoreId);
  EXPECT_TRUE(dialog->IsCompact());
  EXPECT_EQ(Text(open, Inspect::kMoreId), "More");
  EXPECT_TRUE(Visible(open, Inspect::kScrollId));
  // Integer division drops a remainder: a height of 400 would give bands of 133, with the last one
  // starting at 266.
  const int third = full / 3;
  EXPECT_EQ(ClientHeight(), third);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(open, std::string(folder) + "/waypoint_inspect_compact.png");
  Scroll(SB_LINEDOWN);
  EXPECT_EQ(dialog->GetScrollPosition(), 1);
  // A page goes to the next band's edge and not a fixed distance: with bands of 133, position 1
  // leads to 133, not 134.
  Scroll(SB_PAGEDOWN);
  EXPECT_EQ(dialog->GetScrollPosition(), third);
  Scroll(SB_PAGEDOWN);
  EXPECT_EQ(dialog->GetScrollPosition(), 2 * third);
  Scroll(SB_PAGEUP);
  EXPECT_EQ(dialog->GetScrollPosition(), third);
  Scroll(SB_TOP);
  EXPECT_EQ(dialog->GetScrollPosition(), 0);
  Scroll(SB_BOTTOM);
  // The last position is three bands less the one that stays visible.
  EXPECT_EQ(dialog->GetScrollPosition(), 3 * third - third);
  Scroll(SB_THUMBPOSITION, third);
  EXPECT_EQ(dialog->GetScrollPosition(), third);
  EXPECT_TRUE(Visible(open, Inspect::kEditId) && Visible(open, IDCANCEL) && Visible(open, Inspect::kMoreId));
  RECT edit{};
  ::GetWindowRect(::GetDlgItem(open, Inspect::kEditId), &edit);
  // GetWindowRect answers in screen coordinates, so the button's foot is converted before it is
  // compared with the client height.
  POINT foot{0, edit.bottom};
  ::ScreenToClient(open, &foot);
  EXPECT_LE(foot.y, third) << "the buttons stay in the band";
  Click(open, IDCANCEL);
  open = nullptr;
  // Closing writes two numbers: the first is 65536 for the compact view and 0 for the full one,
  // the second is the scroll position.
  EXPECT_EQ(manager.ReadChartString("WaypointInspect", CString()), CString(("65536," + std::to_string(third)).c_str()));

  // Reopened on the same chart: compact, on the same band.
  Inspect* again = OpenOn(lasham.get());
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsCompact());
  EXPECT_EQ(again->GetScrollPosition(), third);
  EXPECT_EQ(ClientHeight(), third);
  Click(open, Inspect::kMoreId);
  EXPECT_EQ(ClientHeight(), 3 * third);
  Click(open, IDCANCEL);
  open = nullptr;
  // Leaving the compact view also puts the scroll position back to 0, though the dialog had opened
  // on the second band.
  EXPECT_EQ(manager.ReadChartString("WaypointInspect", CString()), "0,0");
}
