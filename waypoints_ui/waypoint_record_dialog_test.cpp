// The edit dialog over the current chart's waypoint file: a new waypoint, an edited one, the
// live conversion between latitude and longitude and the grid, and the warnings that keep the
// dialog open.
#include "waypoints_ui/waypoint_record_dialog.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "foundation/decimal.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/focus.h"
#include "waypoints_ui/waypoint_dialog_test_support.h"

namespace {

using Dialog = FWaypointEditDialog;
using WaypointEditDialogTest = WaypointDialogTest;

}  // namespace

// Follows a new record from the constructor's default position through typing and Save to the
// table. Run hands the dialog's window to the lambda and returns the dialog's result.
TEST_F(WaypointEditDialogTest, ANewWaypointStartsAtTheChartsCentreAndIsStoredTrimmed) {
  Dialog dialog(FWaypoint(), Dialog::kModeNew);
  const FGridPoint centre = Chart()->GetGridRect().GetCentre();
  EXPECT_NEAR(dialog.GetWaypoint().GetGridPoint().GetX(), centre.GetX(), 1.0);
  const int result = Run(dialog, [&](HWND window) {
    EXPECT_EQ(GetWindowTextOrEmpty(window).str(), "New Waypoint");
    EXPECT_TRUE(Enabled(window, Dialog::kSaveId));
    EXPECT_EQ(DefaultButton(window), Dialog::kSaveId);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(window, Dialog::kLabelId));
    // These buttons belong to viewing a record; the edit dialog hides them.
    for (int id : {Dialog::kMoreId, Dialog::kEditId, Dialog::kScrollId, Dialog::kPrintId}) EXPECT_FALSE(Visible(window, id));
    EXPECT_EQ(Text(window, Dialog::kChartId), "Wales");
    Type(window, Dialog::kLabelId, "  NEW1 ");
    Type(window, Dialog::kNameId, " Newtown Field ");
    Type(window, Dialog::kNumberId, " 7 ");
    Type(window, Dialog::kDescriptionId, "line one\r\nline two");
    // Setting the value is followed by the field's own change call, standing in for typing.
    // SaveRecord writes an elevation only when the field counts as changed.
    auto& elevation = FieldOf<CDecimalWnd>(window, Dialog::kElevationId);
    elevation.SetValue(143);
    elevation.OnElementChanged(0);
    Click(window, Dialog::kSaveId);
  });
  EXPECT_EQ(result, Dialog::kSaveId);
  EXPECT_TRUE(TakeBoxes().empty());
  // The hint was posted and not sent, so the queue has to be emptied before the main window's
  // messages are examined.
  platform::testing::ProcessPendingMessages();
  const auto posted = main->Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, kHintWaypointsChanged);
  std::unique_ptr<CWaypointRecord> stored = Table()->GetRecordByName("Newtown Field", TRUE);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->GetWaypoint().GetLabel(), "NEW1");
  EXPECT_EQ(stored->GetNumber(), "7");
  // The control held a carriage return and line feed; the record keeps the line feed alone.
  EXPECT_EQ(stored->GetDescription(), "line one\nline two");
  // 143 m is about 469.2 ft. Shown as 469 ft it converts back to about 142.95 m, and rounding to a
  // whole foot can shift a value by at most about 0.15 m.
  EXPECT_NEAR(FDecimal::FromText(stored->GetElevation(), 0, CString(), CString()).GetValue(), 143.0, 0.2)
      << "within a foot's rounding";
  // Saving rounds to whole metres, which moves the centre by at most half a metre on each axis.
  EXPECT_NEAR(stored->GetWaypoint().GetGridPoint().GetX(), centre.GetX(), 1.0);
  EXPECT_NEAR(stored->GetWaypoint().GetGeoPoint().GetLatitude(), Chart()->GridToGeo(centre).GetLatitude(), 1e-4);
}

// Blanks must not count towards the minimum length. Each case leaves one field valid, so the
// message and the focus can be tied to the other.
TEST_F(WaypointEditDialogTest, LabelAndNameOfBlanksAreRefusedWithW0221) {
  struct Case {
    const char* label;
    const char* name;
    const char* box;
    int focus;
  };
  const Case cases[] = {{"   ", "Somewhere", "W0221  Warning - 'LABEL' must contain at least 1 character(s).", Dialog::kLabelId},
                        {"S1", "  ", "W0221  Warning - 'NAME' must contain at least 1 character(s).", Dialog::kNameId}};
  for (const Case& c : cases) {
    // A fresh dialog for each case: the refused save leaves it open, and Run then ends it with
    // IDCANCEL.
    Dialog dialog(FWaypoint(), Dialog::kModeNew);
    EXPECT_EQ(Run(dialog,
                  [&](HWND window) {
                    Type(window, Dialog::kLabelId, c.label);
                    Type(window, Dialog::kNameId, c.name);
                    Click(window, Dialog::kSaveId);
                    EXPECT_EQ(::GetFocus(), ::GetDlgItem(window, c.focus)) << c.box;
                  }),
              IDCANCEL);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{c.box});
  }
  // The two records the table started with are still the only ones.
  EXPECT_EQ(Table()->CountRecords(), 2);
}

TEST_F(WaypointEditDialogTest, TypingALatitudeMovesTheGridAndAnEastingMovesTheLatitudeAndLongitude) {
  Dialog dialog(FWaypoint(), Dialog::kModeNew);
  Run(dialog, [&](HWND window) {
    // Goes through GeoChanged, which fills easting and northing; converting these back must give
    // the typed latitude.
    TypeLatitude(window, 52.75);
    const FGridPoint grid(FieldOf<CGridEastWnd>(window, Dialog::kEastingId).GetEasting(),
                          FieldOf<CGridNorthWnd>(window, Dialog::kNorthingId).GetNorthing());
    const FGeoPoint back = Chart()->GridToGeo(grid);
    EXPECT_NEAR(back.GetLatitude(), 52.75, 1e-4);
    // The easting is typed as a distance from the chart's origin, whereas GetEasting returns the
    // full grid value. That is why the expected point adds the origin's X to 20000 but uses the
    // northing as it was read.
    TypeEasting(window, 20000.0);
    const double longitude = FieldOf<CLongitudeWnd>(window, Dialog::kLongitudeId).GetLongitude();
    EXPECT_NEAR(longitude, Chart()->GridToGeo(FGridPoint(Chart()->GetOrigin().GetX() + 20000.0, grid.GetY())).GetLongitude(),
                1e-4);
    // The northing was left alone, so the latitude is expected to stay within the tolerance.
    EXPECT_NEAR(FieldOf<CLatitudeWnd>(window, Dialog::kLatitudeId).GetLatitude(), 52.75, 1e-4);
  });
}

TEST_F(WaypointEditDialogTest, ALatitudeOutsideTheProjectionLeavesTheGridEmptyAndSaveSaysW0430) {
  Dialog dialog(FWaypoint(), Dialog::kModeNew);
  Run(dialog, [&](HWND window) {
    Type(window, Dialog::kLabelId, "POLE");
    Type(window, Dialog::kNameId, "Pole");
    // Latitude 89.5 is a complete position, but the chart's projection gives no grid point for it,
    // so GeoChanged empties the grid fields.
    TypeLatitude(window, 89.5);
    EXPECT_TRUE(FieldOf<CGridEastWnd>(window, Dialog::kEastingId).IsEmpty());
    Click(window, Dialog::kSaveId);
    // The latitude is defined and the grid is not, so SaveRecord returns the focus to the value
    // that could not be converted.
    EXPECT_TRUE(FieldOf<CLatitudeWnd>(window, Dialog::kLatitudeId).HasElement(::GetFocus()));
  });
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{
                             "W0430  Warning - map coordinates are outside the range supported for chart 'Wales'"});
  EXPECT_TRUE(Stored("Pole").IsUndefined());
}

// Covers the edit path: the loaded fields, Save disabled until something changes, and a changed
// name replacing the old entry.
TEST_F(WaypointEditDialogTest, EditingShowsTheRecordAndARenameReinsertsIt) {
  const FWaypoint lasham = Stored("Lasham");
  Dialog dialog(lasham, Dialog::kModeEdit);
  const int result = Run(dialog, [&](HWND window) {
    EXPECT_EQ(GetWindowTextOrEmpty(window).str(), "Edit Waypoint - Lasham");
    EXPECT_FALSE(Enabled(window, Dialog::kSaveId));
    EXPECT_EQ(DefaultButton(window), IDCANCEL);
    EXPECT_EQ(Text(window, Dialog::kLabelId), "LSH");
    EXPECT_EQ(Text(window, Dialog::kNumberId), "12");
    EXPECT_EQ(::SendMessage(::GetDlgItem(window, Dialog::kDescriptionId), EM_GETLINECOUNT, 0, 0), 2);
    // 186 m is about 610.2 ft; shown as 610 ft it reads back as about 185.93 m, hence the
    // tolerance.
    EXPECT_NEAR(FieldOf<CDecimalWnd>(window, Dialog::kElevationId).GetValue(), 186.0, 0.2);
    EXPECT_NEAR(FieldOf<CLatitudeWnd>(window, Dialog::kLatitudeId).GetLatitude(), 52.2, 1e-4);
    // Only the name changes. The elevation field keeps its unchanged state, so SaveRecord does not
    // write it and the text "186" survives.
    Type(window, Dialog::kNameId, "Lasham Gliding");
    platform::testing::ProcessPendingMessages();
    EXPECT_TRUE(Enabled(window, Dialog::kSaveId));
    EXPECT_EQ(DefaultButton(window), Dialog::kSaveId);
    Click(window, Dialog::kSaveId);
  });
  EXPECT_EQ(result, Dialog::kSaveId);
  // The old name is gone and the count is still two, so the record was replaced and not added a
  // second time.
  EXPECT_TRUE(Stored("Lasham").IsUndefined());
  std::unique_ptr<CWaypointRecord> renamed = Table()->GetRecordByName("Lasham Gliding", TRUE);
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(renamed->GetNumber(), "12");
  EXPECT_EQ(renamed->GetElevation(), "186") << "left alone, not rounded through the field's feet";
  EXPECT_EQ(Table()->CountRecords(), 2);
}

TEST_F(WaypointEditDialogTest, ANewWaypointUnderAnExistingNameAsksQ0211AndNoKeepsTheDialogOpen) {
  // The answer is set before the dialog runs, because the question appears during the click on
  // Save.
  platform::testing::AnswerMessageBoxes({IDNO});
  Dialog dialog(FWaypoint(), Dialog::kModeNew);
  // Answering No makes SaveRecord return false, so the dialog is not ended with kSaveId and Run
  // finishes it with IDCANCEL.
  EXPECT_EQ(Run(dialog,
                [&](HWND window) {
                  Type(window, Dialog::kLabelId, "X");
                  Type(window, Dialog::kNameId, "Membury");
                  Click(window, Dialog::kSaveId);
                }),
            IDCANCEL);
  const std::vector<std::string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("Q0211 ", 0), 0u) << boxes[0];
  // The new waypoint carried the label "X"; finding "MEM" shows that the existing record was not
  // overwritten.
  EXPECT_EQ(Stored("Membury").GetLabel(), "MEM");
}

TEST_F(WaypointEditDialogTest, WithoutTheChartsWaypointsTheDialogClosesAtOnce) {
  manager.WriteChartString("Waypoints", "");
  manager.LoadWaypoints();
  // Discards messages shown while the waypoints were loaded.
  TakeBoxes();
  // The precondition for this test: with no table the base OnInitDialog closes the dialog, which
  // gives IDCANCEL.
  ASSERT_EQ(Table(), nullptr);
  Dialog dialog(FWaypoint(), Dialog::kModeNew);
  bool shown = false;
  EXPECT_EQ(Run(dialog, [&](HWND) { shown = true; }), IDCANCEL);
}

// SKORVELAN_SAVE_PNG names a folder to keep the picture in.
TEST_F(WaypointEditDialogTest, RenderedDialogShowsTheThreeBands) {
  Dialog dialog(Stored("Lasham"), Dialog::kModeEdit);
  Run(dialog, [&](HWND window) {
    platform::testing::ProcessPendingMessages();
    // The picture is written only when the variable is set; the visibility checks below run either
    // way.
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(window, std::string(folder) + "/waypoint_edit.png");
    for (int id : {Dialog::kLabelId, Dialog::kLatitudeId, Dialog::kEastingId, Dialog::kElevationId, Dialog::kSaveId})
      EXPECT_TRUE(Visible(window, id)) << id;
  });
}
