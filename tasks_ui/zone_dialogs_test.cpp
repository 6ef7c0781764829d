// The zone and finish-line dialogs: the sliders' rounding and limits, the task dialogs editing
// the current task's zones with the preview map showing each new zone, and the defaults dialogs
// writing the "TASK" options from the shown zone or the built-in values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/dword_option.h"
#include "foundation/string_option.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_messages.h"
#include "platform/win/scroll_codes.h"
#include "shell/master_test_fixture.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "tasks_ui/finishline_dialog.h"
#include "tasks_ui/piezone_dialog.h"
#include "tasks_ui/slider_double_field.h"
#include "tasks_ui/task_control_window.h"
#include "tasks_ui/task_layer.h"
#include "ui/prompt_test_support.h"

namespace {

using platform::testing::WhenNextDialogStarts;

// The moves below show the arguments at work: limits of 500 and 20000, 50 for a line and 500 for a
// page. Until a value is set the position is 0, outside the limits.
TEST(SliderDoubleField, ValuesAndPositionsKeepToTheRangeAndTheSteps) {
  CSliderDoubleField radius(500, 20000, 50, 500);
  EXPECT_EQ(radius.GetPosition(), 0);
  struct Set {
    double value;
    int position;
    double kept;
  };
  // The position is rounded while the value is not: 2500.5 gives position 2501 but stays 2500.5.
  // Values beyond a limit become that limit in both.
  for (const Set& s : {Set{5000, 5000, 5000}, Set{2500.5, 2501, 2500.5}, Set{-3, 500, 500}, Set{25000, 20000, 20000}}) {
    radius.SetValue(s.value);
    EXPECT_EQ(radius.GetPosition(), s.position) << s.value;
    EXPECT_DOUBLE_EQ(radius.GetValue(), s.kept) << s.value;
  }
  struct Move {
    UINT code;
    int thumb;
    int position;
  };
  radius.SetValue(5000);
  // Each move starts where the one before ended: 5000 goes to 5050 by a line, then to 4550 by a
  // page. A dragged thumb goes to the nearest multiple of 50: 1224 is 24.48 steps and gives 1200,
  // 1225 is 24.5 steps and gives 1250. At either limit further moves change nothing, and neither
  // does the end of scrolling.
  for (const Move& m : {Move{SB_LINEDOWN, 0, 5050}, Move{SB_PAGEUP, 0, 4550}, Move{SB_THUMBTRACK, 1224, 1200},
                        Move{SB_THUMBPOSITION, 1225, 1250}, Move{SB_TOP, 0, 500}, Move{SB_LINEUP, 0, 500},
                        Move{SB_BOTTOM, 0, 20000}, Move{SB_PAGEDOWN, 0, 20000}, Move{SB_ENDSCROLL, 0, 20000}}) {
    radius.Scroll(m.code, m.thumb);
    EXPECT_EQ(radius.GetPosition(), m.position) << m.code << " " << m.thumb;
    EXPECT_DOUBLE_EQ(radius.GetValue(), m.position);
  }
  EXPECT_STREQ(radius.GetText(), "20000.0");
}

// Each test runs on a document whose current task has three points: A the start, B the turn point
// and C the finish. Their indexes 0, 1 and 2 are what the dialogs are constructed with and what
// GetZone is asked for.
class ZoneDialogs : public ::testing::Test, public master_testing::MasterScene {
 protected:
  void SetUp() override {
    // These shapes are the profile values that the zones of the task and the Default button go
    // back to.
    ASSERT_TRUE(Start("[TASK]\nStartShape=4\nTurnPointShape=5\n"));
    app_.BuildProjections();
    ASSERT_TRUE(document_->ROroDocument::OnNewDocument());
    task_ = new FTask(FALSE, 1);
    for (const auto& [label, x, y] : {std::tuple{"A", 100000.0, 100000.0}, std::tuple{"B", 140000.0, 160000.0},
                                      std::tuple{"C", 180000.0, 100000.0}}) {
      const FGridPoint grid(x, y);
      // Inserting at the current count appends, which keeps the order A, B, C.
      task_->InsertPoint(task_->GetPointCount(), FWaypoint(document_->GridToGeo(grid, 1), grid, label, label));
    }
    ASSERT_EQ(task_->GetPointCount(), 3);
    // The document is given the task, and the fixture never deletes it; task_ only serves to look
    // at the result.
    document_->SetCurrentTask(task_, nullptr);
  }
  void TearDown() override { Close(); }

  static void Scroll(HWND dialog, int bar, WORD code, int thumb) {
    SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(code, thumb), reinterpret_cast<LPARAM>(GetDlgItem(dialog, bar)));
  }
  // The entry is found by its item data, because the lists differ between start, turn point and
  // finish and an index would not mean the same shape. CB_SETCURSEL does not notify the parent, so
  // CBN_SELCHANGE is sent by hand; without it the dialog would not learn of the choice.
  static void ChooseShape(HWND dialog, int combo, DWORD code) {
    HWND box = GetDlgItem(dialog, combo);
    const int count = static_cast<int>(SendMessage(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      if (static_cast<DWORD>(SendMessage(box, CB_GETITEMDATA, i, 0)) == code) SendMessage(box, CB_SETCURSEL, i, 0);
    }
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
  }
  static std::string Text(HWND dialog, int id) {
    char text[64] = {};
    GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
    return text;
  }
  static int Entries(HWND dialog, int combo) {
    return static_cast<int>(SendMessage(GetDlgItem(dialog, combo), CB_GETCOUNT, 0, 0));
  }
  static void SavePicture(HWND dialog, const char* name) {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/" + name);
  }

  FTask* task_ = nullptr;
};

TEST_F(ZoneDialogs, ATurnPointZoneTurnsWithItsSliderAndOkGivesItToTheTask) {
  FTaskzoneDialog dialog(1);
  // DoModal does not return until the dialog closes, so the steps are registered first and run
  // from inside it. Returning 0 leaves the result to the button clicked, while returning IDCANCEL
  // ends the dialog with that result.
  WhenNextDialogStarts([&](HWND hwnd) -> int {
    EXPECT_EQ(Entries(hwnd, 1312), 5) << "a turn point offers every shape";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, IDOK))) << "nothing changed yet";
    EXPECT_EQ(dialog.GetRadiusSlider().GetMaximum(), 20000);
    EXPECT_EQ(Text(hwnd, 217), "5000.0");
    EXPECT_EQ(Text(hwnd, 216), "") << "a track shape shows no orientation";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, 220)));
    // The preview shows the point and its neighbours, the zone over them.
    FTaskControlWindow* preview = dialog.GetPreview();
    // ASSERT macros return nothing and so cannot be used in a lambda that returns int; the check
    // is followed by an explicit way out.
    EXPECT_NE(preview, nullptr);
    if (!preview) return IDCANCEL;
    EXPECT_EQ(preview->GetVertexTask()->GetPointCount(), 3);
    const auto* layer = dynamic_cast<FTaskLayer*>(preview->FindLayerById(9348));
    EXPECT_TRUE(layer && layer->GetTransientFeature()) << "the zone shown over the points";

    ChooseShape(hwnd, 1312, kZoneFixedSector);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, 220))) << "a fixed shape is turned by hand";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, IDOK)));
    Scroll(hwnd, 220, SB_THUMBPOSITION, 90);
    // The slider counts degrees clockwise from grid north, the zone keeps radians counterclockwise
    // from grid east: orientation is 90 minus the slider. So 90 gives 0, and 0 gives half of pi.
    EXPECT_NEAR(dialog.GetShownZone()->GetOrientation(), 0, 1e-6) << "90 degrees is grid east";
    Scroll(hwnd, 220, SB_THUMBPOSITION, 0);
    EXPECT_NEAR(dialog.GetShownZone()->GetOrientation(), 1.5707963268, 1e-6);
    Scroll(hwnd, 223, SB_PAGEDOWN, 0);
    EXPECT_EQ(Text(hwnd, 217), "5500.0");
    // Typed text is not read.
    SetWindowText(GetDlgItem(hwnd, 217), "9999");
    // Moving another slider makes the dialog refresh its texts, and the radius comes back from its
    // slider as 5500, not from the typed 9999.
    Scroll(hwnd, 224, SB_LINEDOWN, 0);
    EXPECT_EQ(Text(hwnd, 217), "5500.0");
    SavePicture(hwnd, "zone_dialog.png");
    prompt_testing::Click(hwnd, IDOK);
    return 0;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const FTaskControl* zone = task_->GetZone(1);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->GetShape(), kZoneFixedSector);
  EXPECT_DOUBLE_EQ(zone->GetRadius(), 5500);
  EXPECT_NEAR(zone->GetOrientation(), 1.5707963268, 1e-6);
  // The new zone must belong to the task's own entry, not to anything the dialog held.
  EXPECT_EQ(zone->GetOwnerEntry(), task_->GetEntry(1));
}

TEST_F(ZoneDialogs, TheStartOffersThreeShapesAndACylinderHasNoAngleOrOrientation) {
  // The pointer is kept to show after Cancel that the very same zone is still there, not an equal
  // copy.
  const FTaskControl* before = task_->GetZone(0);
  FTaskzoneDialog dialog(0);
  WhenNextDialogStarts([&](HWND hwnd) -> int {
    EXPECT_EQ(Entries(hwnd, 1312), 3);
    // The radius limit depends on the point: 10000 for the start, 20000 for a turn point.
    EXPECT_EQ(dialog.GetRadiusSlider().GetMaximum(), 10000);
    ChooseShape(hwnd, 1312, kZoneCylinder);
    EXPECT_EQ(Text(hwnd, 218), "360.0");
    // A cylinder is a full circle, so the angle and orientation controls are disabled and only the
    // radius can still be moved.
    for (int id : {216, 218, 220, 224}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, id))) << id;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, 223)));
    Scroll(hwnd, 223, SB_BOTTOM, 0);
    EXPECT_EQ(Text(hwnd, 217), "10000.0");
    // Default puts the profile's start zone back.
    prompt_testing::Click(hwnd, 113);
    EXPECT_EQ(dialog.GetShownZone()->GetShape(), kZoneTrackSector);
    return IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(task_->GetZone(0), before) << "Cancel leaves the task";
}

TEST_F(ZoneDialogs, TheFinishLineTakesItsLengthsAndOkMakesItTheTasksFinish) {
  FTaskfinishDialog dialog;
  WhenNextDialogStarts([&](HWND hwnd) -> int {
    EXPECT_EQ(Entries(hwnd, 1151), 2);
    EXPECT_EQ(Text(hwnd, 229), "1000.0");
    Scroll(hwnd, 230, SB_THUMBTRACK, 2449);
    // Lengths move in coarser steps than the radius: 2449 settles on 2400, where steps of 50 would
    // give 2450.
    EXPECT_EQ(Text(hwnd, 229), "2400.0");
    ChooseShape(hwnd, 1151, kFinishFixedAlignment);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, 220)));
    SavePicture(hwnd, "finish_dialog.png");
    prompt_testing::Click(hwnd, IDOK);
    return 0;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The finish line is kept as the zone of the last point, index 2.
  const FTaskControl* line = task_->GetZone(2);
  ASSERT_NE(line, nullptr);
  EXPECT_DOUBLE_EQ(line->GetLeftLength(), 2400);
  EXPECT_EQ(line->GetShape(), kFinishFixedAlignment);
}

TEST_F(ZoneDialogs, StandardIgnoresTheProfileAndSaveWritesTheShownZone) {
  // The option string names section, key and default value. Storing 7000 makes the profile differ
  // from the built-in 5000, so the two sources can be told apart in the dialog.
  FDecimalOption("TASK,TurnPointRadius,5000.0").SetValue(7000.0);
  {
    FZoneDefaultsDialog dialog(1, nullptr);
    WhenNextDialogStarts([&](HWND hwnd) -> int {
      EXPECT_EQ(Text(hwnd, 217), "7000.0") << "the sample shows the stored defaults";
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, 10172)));
      // This button loads the built-in values over the stored ones, and that counts as a change,
      // so saving becomes possible.
      prompt_testing::Click(hwnd, 1149);
      EXPECT_EQ(Text(hwnd, 217), "5000.0");
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, 10172)));
      ChooseShape(hwnd, 1312, kZoneFixedThistle);
      Scroll(hwnd, 220, SB_THUMBPOSITION, 90);
      prompt_testing::Click(hwnd, 10172);
      return 0;
    });
    // Saving ends the dialog with the button's own id instead of IDOK.
    EXPECT_EQ(dialog.DoModal(), 10172);
  }
  EXPECT_DOUBLE_EQ(FDecimalOption("TASK,TurnPointRadius,5000.0").GetValue(), 5000);
  EXPECT_EQ(FDwordOption("TASK,TurnPointShape,5").GetValue(), kZoneFixedThistle);
  EXPECT_NEAR(FDecimalOption("TASK,TurnPointOrientation,0.0").GetValue(), 0, 1e-6);

  // A start saved with a track sector leaves the stored orientation; a fixed one writes it.
  FStringOption("TASK", "StartOrientation", "").SetValue("1.0");
  // The order matters: the track sector runs first and must leave the stored 1.0 alone, then the
  // fixed sector overwrites it. Both get the same slider move to 180, which for the fixed shape is
  // 90 minus 180 degrees, or minus half of pi.
  for (DWORD shape : {kZoneTrackSector, kZoneFixedSector}) {
    FZoneDefaultsDialog dialog(0, nullptr);
    WhenNextDialogStarts([&](HWND hwnd) -> int {
      ChooseShape(hwnd, 1312, shape);
      Scroll(hwnd, 220, SB_THUMBPOSITION, 180);
      prompt_testing::Click(hwnd, 10172);
      return 0;
    });
    EXPECT_EQ(dialog.DoModal(), 10172);
    // The default given here matches neither expected result, so a missing entry could not pass
    // for a kept or a written one.
    const double stored = FDecimalOption("TASK,StartOrientation,2.3561945").GetValue();
    EXPECT_NEAR(stored, shape == kZoneFixedSector ? -1.5707963268 : 1.0, 1e-6) << shape;
  }
}

TEST_F(ZoneDialogs, FinishDefaultsSaveTheLengthsAndTheFixedOrientation) {
  FFinishDefaultsDialog dialog(nullptr);
  WhenNextDialogStarts([&](HWND hwnd) -> int {
    // Starting from the built-in values makes the lengths known before one of them is changed.
    prompt_testing::Click(hwnd, 1149);
    EXPECT_EQ(Text(hwnd, 231), "1000.0");
    ChooseShape(hwnd, 1151, kFinishFixedAlignment);
    Scroll(hwnd, 232, SB_THUMBPOSITION, 300);
    Scroll(hwnd, 220, SB_THUMBPOSITION, 90);
    prompt_testing::Click(hwnd, 10172);
    return 0;
  });
  EXPECT_EQ(dialog.DoModal(), 10172);
  EXPECT_DOUBLE_EQ(FDecimalOption("TASK,FinishRight,1000.0").GetValue(), 300);
  EXPECT_EQ(FDwordOption("TASK,FinishShape,4").GetValue(), kFinishFixedAlignment);
  // The default is half of pi, so reading 0 shows that the orientation was really written.
  EXPECT_NEAR(FDecimalOption("TASK,FinishOrientation,1.5707963268").GetValue(), 0, 1e-6);
}

TEST_F(ZoneDialogs, APointWithoutAZoneDialogOrATaskTooShortClosesAtOnce) {
  // The finish has no pie zone dialog; without a chart the defaults' sample is empty.
  FTaskzoneDialog finish(2);
  // No steps are registered, since the dialog is expected to close before there is anything to
  // operate.
  EXPECT_EQ(finish.DoModal(), IDCANCEL);
  // The chart has to be taken away before the defaults dialog is built and run, as its sample task
  // depends on it.
  document_->SetCurrentChart(nullptr);
  FZoneDefaultsDialog defaults(1, nullptr);
  EXPECT_EQ(defaults.DoModal(), IDCANCEL);
  // The sample task still exists without a chart, only with no points in it.
  EXPECT_EQ(defaults.GetTask()->GetPointCount(), 0);
}

}  // namespace
