// The collect dialog over the chart "Wales": its toggles, the layer's preview and selection
// messages, the forwarded hints that close it, and Save As into a new waypoint file.
#include "waypoints_ui/waypoint_collect_dialog.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "map/feature_list.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/window_snapshot.h"
#include "waypoints_ui/waypoint_dialog_test_support.h"
#include "waypoints_ui/waypoint_map_feature.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_table_cursor.h"

namespace {

using Collect = FWaypointCollectDialog;

// Two map features wrap the stored waypoints, and the tests play the map layer by sending its
// messages straight to the dialog's window. The window handle is kept beside the pointer because
// the dialog deletes itself with its window: once that may be gone, only the handle can still be
// asked.
class WaypointCollectDialogTest : public WaypointDialogTest {
 protected:
  void SetUp() override {
    // Comes first, since Stored reads the chart's table that the base class sets up.
    WaypointDialogTest::SetUp();
    lasham = std::make_unique<PWaypointFeature>(nullptr, Stored("Lasham"), "T");
    membury = std::make_unique<PWaypointFeature>(nullptr, Stored("Membury"), "T");
    dialog = Collect::Open();
    ASSERT_NE(dialog, nullptr);
    window = dialog->m_hWnd;
  }
  void TearDown() override {
    // A test may have closed the dialog already; otherwise destroying the window also frees the
    // dialog, while the chart it works on still exists.
    if (::IsWindow(window)) ::DestroyWindow(window);
    WaypointDialogTest::TearDown();
  }
  LRESULT Query(int id) { return ::SendMessage(window, WM_QUERY_TOGGLE_BUTTON, 0, id); }
  void Send(UINT message, std::initializer_list<PWaypointFeature*> features) {
    // A list on the stack is enough, as SendMessage returns only after the dialog has handled it.
    FFeatureList list;
    for (PWaypointFeature* feature : features) list.Append(feature);
    ::SendMessage(window, message, Collect::kLayerId, reinterpret_cast<LPARAM>(&list));
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> labels;
    const auto count = ::SendDlgItemMessage(window, Collect::kList, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
      // LB_GETTEXT takes no buffer size, so a label has to fit in 63 characters and its
      // terminator.
      char text[64] = {};
      ::SendDlgItemMessage(window, Collect::kList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      labels.push_back(text);
    }
    return labels;
  }

  std::unique_ptr<PWaypointFeature> lasham, membury;
  Collect* dialog = nullptr;
  HWND window = nullptr;
};

}  // namespace

TEST_F(WaypointCollectDialogTest, ExactlyOneToggleIsDownAndTheLayerIsAnswered) {
  EXPECT_EQ(Caption(window), "Waypoints");
  EXPECT_EQ(Query(Collect::kCircle), 1);
  EXPECT_EQ(Query(Collect::kCursor), 0);
  EXPECT_EQ(Query(1), 0) << "any other id";
  EXPECT_FALSE(Enabled(window, Collect::kSaveAs));
  EXPECT_EQ(DefaultButton(window), IDCANCEL);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(window, std::string(folder) + "/waypoint_collect.png");
  // Circle starts down. Each toggle is clicked twice, so that the second click falls on the one
  // already down and must not lift it.
  for (int click : {Collect::kCursor, Collect::kCursor, Collect::kCircle, Collect::kCircle}) {
    Click(window, click);
    EXPECT_EQ(Query(Collect::kCircle) + Query(Collect::kCursor), 1) << "after a click on " << click;
  }
  EXPECT_EQ(Query(Collect::kCircle), 1);
}

TEST_F(WaypointCollectDialogTest, ASelectionFillsTheListAndAPreviewCountsWithoutChangingIt) {
  Send(WM_LAYER_SELECTION, {lasham.get(), membury.get()});
  EXPECT_EQ(Listed(), (std::vector<std::string>{"LSH", "MEM"}));
  EXPECT_EQ(Text(window, Collect::kCount), "2");
  EXPECT_TRUE(Enabled(window, Collect::kSaveAs));
  EXPECT_EQ(DefaultButton(window), Collect::kSaveAs);
  // The count forecasts what a pick would leave. With Circle, Lasham is already among the two, so
  // it stays 2; with Cursor it would be taken out, 2 - 1 = 1. The collection itself still holds 2
  // at the end.
  Send(WM_LAYER_HIGHLIGHTS, {lasham.get()});
  EXPECT_EQ(Text(window, Collect::kCount), "2") << "Circle down: a collected waypoint stays";
  Click(window, Collect::kCursor);
  Send(WM_LAYER_HIGHLIGHTS, {lasham.get()});
  EXPECT_EQ(Text(window, Collect::kCount), "1") << "Cursor down: picking it takes it out";
  EXPECT_EQ(dialog->GetCollected().GetCount(), 2);
}

TEST_F(WaypointCollectDialogTest, SaveAsWritesTheCollectedRecordsToTheNewFileTheChartUses) {
  Send(WM_LAYER_SELECTION, {membury.get(), lasham.get()});
  const std::string path = programFolder.File("picked.wpt");
  // Queued before the click, because Save As asks for its file while the click is being handled.
  platform::testing::ChooseFiles({path});
  Click(window, Collect::kSaveAs);
  EXPECT_EQ(manager.ReadChartString("Waypoints", CString()), path.c_str());
  // A second table read from the disk shows what was written, not what the dialog holds.
  FWaypoints read(path.c_str());
  ASSERT_TRUE(read.Load());
  std::vector<std::string> names;
  FWaypointTableCursor cursor(&read);
  while (cursor.Next()) {
    const auto record = cursor.GetWaypointRecord();
    names.push_back(record->GetName().GetString());
    if (record->GetName() == "Lasham") {
      EXPECT_EQ(record->GetDescription(), "Grass\nrunway 09/27") << "with its extension";
      EXPECT_EQ(record->GetNumber(), "12");
    }
  }
  // Membury was sent first, yet Lasham is read first: the order expected here is by name.
  EXPECT_EQ(names, (std::vector<std::string>{"Lasham", "Membury"}));
}

TEST_F(WaypointCollectDialogTest, ATableChangeClosesItAsCancelDoes) {
  ::SendMessage(window, WM_POST_UPDATE_HINT, kHintWaypointsChanged, 0);
  EXPECT_FALSE(::IsWindow(window));
  // The hint to the main window is posted, so it arrives only when the queue is run.
  platform::testing::ProcessPendingMessages();
  const auto posted = main->Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT);
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted.back().wParam, static_cast<WPARAM>(kHintTaskDisplay));
}
