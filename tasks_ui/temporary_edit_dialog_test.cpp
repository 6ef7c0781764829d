// The temporary-edit dialog over a temporary waypoint of the chart "Wales": OK with and without
// an edit, Delete, the warnings that keep it open, a point of the current task, and Convert.
#include "waypoints_ui/temporary_edit_dialog.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "tasks/task.h"
#include "ui/box_report_sink.h"
#include "waypoints_ui/waypoint_dialog_test_support.h"

namespace {

using Temporary = FTemporaryEditDialog;

// Each test starts with one generated temporary, W001, in the chart's table, and the fixture keeps
// it by value to open the dialog on. TemporaryLabels reads the table, so it shows what the dialog
// really changed there.
class TemporaryEditDialogTest : public WaypointDialogTest {
 protected:
  void SetUp() override {
    WaypointDialogTest::SetUp();
    temporary = Table()->GenerateTemporary(Chart()->GeoToGrid(FGeoPoint(52.3, -4.0)), BoxReportSink());
    ASSERT_FALSE(temporary.IsUndefined());
    ASSERT_EQ(temporary.GetLabel(), "W001");
  }
  std::vector<std::string> TemporaryLabels() {
    std::vector<std::string> labels;
    FWaypointList& list = Table()->GetTemporaryWaypoints();
    for (int i = 0; i < list.GetCount(); ++i) labels.push_back(list.GetWaypointAt(i)->GetLabel().GetString());
    return labels;
  }
  // Posted messages reach the main window only when the queue is pumped, so counting without the
  // pump would miss hints.
  size_t PostedHints() {
    platform::testing::ProcessPendingMessages();
    return main->Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT).size();
  }
  // Setting the field from code is followed by the change call, which stands in for the user
  // editing the degrees, so that the dialog takes the field as edited.
  static void TypeLatitude(HWND dialog, double latitude) {
    auto& field = FieldOf<CLatitudeWnd>(dialog, Temporary::kLatitudeId);
    field.SetLatitude(latitude);
    field.OnElementChanged(CCoordinateWnd::kDegreesElement);
  }

  FWaypoint temporary;
};

}  // namespace

TEST_F(TemporaryEditDialogTest, OkWithoutAnEditEndsWithOneAndPostsNothing) {
  Temporary dialog(temporary);
  const int result = Run(dialog, [&](HWND window) {
    EXPECT_EQ(Caption(window), "Edit Temporary");
    EXPECT_EQ(Text(window, Temporary::kLabelId), "W001");
    EXPECT_EQ(Text(window, Temporary::kNameId), "Waypoint001");
    EXPECT_FALSE(Enabled(window, IDCANCEL)) << "Cancel only after an edit";
    EXPECT_TRUE(Enabled(window, Temporary::kConvertId));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(window, Temporary::kLabelId));
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(window, std::string(folder) + "/temporary_edit.png");
    Click(window, IDOK);
  });
  EXPECT_EQ(result, Temporary::kUnchanged);
  EXPECT_EQ(PostedHints(), 0u);
  EXPECT_EQ(TemporaryLabels(), std::vector<std::string>{"W001"});
}

// Three fields are edited but a single hint is expected, and the list must still hold one
// waypoint: the old entry is replaced, not joined by a second.
TEST_F(TemporaryEditDialogTest, ARenameReplacesTheTemporaryWithItsGridPointConverted) {
  Temporary dialog(temporary);
  const int result = Run(dialog, [&](HWND window) {
    Type(window, Temporary::kLabelId, "HILL");
    EXPECT_TRUE(Enabled(window, IDCANCEL));
    Type(window, Temporary::kNameId, " Hill Top ");
    TypeLatitude(window, 52.4);
    Click(window, IDOK);
  });
  EXPECT_EQ(result, Temporary::kChanged);
  platform::testing::ProcessPendingMessages();
  const auto posted = main->Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, kHintWaypointsChanged);
  ASSERT_EQ(TemporaryLabels(), std::vector<std::string>{"HILL"});
  const FWaypoint* renamed = Table()->GetTemporaryWaypoints().GetWaypointAt(0);
  EXPECT_EQ(renamed->GetName(), "Hill Top") << "trimmed";
  EXPECT_NEAR(renamed->GetGeoPoint().GetLatitude(), 52.4, 1e-6);
  // The stored longitude is used for the expected point, so the comparison tests the conversion of
  // the waypoint's own coordinates and not the accuracy of the longitude field.
  const FGridPoint expected = Chart()->GetProjection()->ToGrid(FGeoPoint(52.4, renamed->GetGeoPoint().GetLongitude()));
  EXPECT_NEAR(renamed->GetGridPoint().GetX(), expected.GetX(), 1.0);
  EXPECT_NEAR(renamed->GetGridPoint().GetY(), expected.GetY(), 1.0);
}

TEST_F(TemporaryEditDialogTest, DeleteRemovesTheTemporary) {
  Temporary dialog(temporary);
  EXPECT_EQ(Run(dialog, [&](HWND window) { Click(window, Temporary::kDeleteId); }), Temporary::kDeleted);
  EXPECT_TRUE(TemporaryLabels().empty());
  EXPECT_EQ(PostedHints(), 1u);
}

TEST_F(TemporaryEditDialogTest, ABlankLabelOrAPointOffTheChartKeepsTheDialogOpen) {
  // One answer for each of the two warnings the steps below bring up.
  platform::testing::AnswerMessageBoxes({IDOK, IDOK});
  Temporary dialog(temporary);
  const int result = Run(dialog, [&](HWND window) {
    // Blanks alone count as an empty label; the focus returns to the field at fault.
    Type(window, Temporary::kLabelId, "  ");
    Click(window, IDOK);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(window, Temporary::kLabelId));
    Type(window, Temporary::kLabelId, "FAR");
    TypeLatitude(window, 89.5);
    // The label is valid by now, so this OK gets as far as the coordinate check.
    Click(window, IDOK);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_TRUE(FieldOf<CLatitudeWnd>(window, Temporary::kLatitudeId).HasElement(::GetFocus())) << "the latitude to mend";
  });
  // Neither OK ended the dialog, so the run ends as cancelled once the steps are done.
  EXPECT_EQ(result, IDCANCEL);
  const std::vector<std::string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  // Finding the text at position 0 tests for a prefix, so only the message code is compared here,
  // not its wording.
  EXPECT_EQ(boxes[0].rfind("W0221 ", 0), 0u) << boxes[0];
  EXPECT_EQ(boxes[1], "W0430  Warning - map coordinates are outside the range supported for chart 'Wales'");
  EXPECT_EQ(TemporaryLabels(), std::vector<std::string>{"W001"}) << "nothing replaced";
}

TEST_F(TemporaryEditDialogTest, APointOfTheCurrentTaskCanOnlyBeConverted) {
  auto task = std::make_unique<FTask>(FALSE, 2);
  ASSERT_TRUE(task->InsertWaypoint(0, temporary, FALSE));
  // Ownership passes to the document, and the task has to be current before the dialog opens over
  // its point.
  document.SetCurrentTask(task.release(), nullptr);
  Temporary dialog(temporary);
  Run(dialog, [&](HWND window) {
    EXPECT_TRUE(::GetWindowLong(::GetDlgItem(window, Temporary::kLabelId), GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(::GetWindowLong(::GetDlgItem(window, Temporary::kNameId), GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(FieldOf<CLatitudeWnd>(window, Temporary::kLatitudeId).IsReadOnly());
    EXPECT_FALSE(Enabled(window, Temporary::kDeleteId));
    EXPECT_TRUE(Enabled(window, Temporary::kConvertId));
    // With the label read-only, the focus starts on OK instead of on the label field.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(window, IDOK));
  });
}

TEST_F(TemporaryEditDialogTest, ConvertStoresTheWaypointAndCancelledChangesNothing) {
  // The order matters: the cancelled round must leave W001 in the table, since the second round
  // converts the same waypoint and removes it.
  for (const bool save : {false, true}) {
    bool hiddenWhileEditing = false;
    Temporary dialog(temporary);
    const int result = Run(dialog, [&](HWND window) {
      // The hook is set before the click because Convert runs the edit dialog inside the click; by
      // the time Click returns, that dialog has closed again. Both rounds return IDCANCEL, and
      // only the Save click tells them apart.
      platform::testing::WhenNextDialogStarts([&, window](HWND edit) {
        hiddenWhileEditing = !::IsWindowVisible(window);
        EXPECT_EQ(Caption(edit).rfind("New Waypoint", 0), 0u) << Caption(edit);
        EXPECT_EQ(Text(edit, FWaypointEditDialog::kLabelId), "W001");
        if (save) Click(edit, FWaypointEditDialog::kSaveId);
        return IDCANCEL;
      });
      Click(window, Temporary::kConvertId);
      // After a save the converted dialog is finished, so its window is looked at only in the
      // cancelled round.
      if (!save) {
        EXPECT_TRUE(::IsWindowVisible(window)) << "shown again";
      }
    });
    EXPECT_TRUE(hiddenWhileEditing);
    if (!save) {
      EXPECT_EQ(result, IDCANCEL);
      EXPECT_EQ(TemporaryLabels(), std::vector<std::string>{"W001"});
      EXPECT_TRUE(Stored("Waypoint001").IsUndefined());
    } else {
      EXPECT_EQ(result, Temporary::kConverted);
      EXPECT_TRUE(TemporaryLabels().empty());
      EXPECT_EQ(Stored("Waypoint001").GetLabel(), "W001");
    }
  }
}
