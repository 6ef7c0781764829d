// The task performance dialogs as a pilot reaches them: File > Analysis > Task Performance on a
// competition flight shows its declared task, its figures and one row per task point; Engine
// re-runs the analysis split at the engine runs.
// The fixture stages the checkout's data/ (SKORVELAN_SOURCE_DIR).
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/analysis_position.h"
#include "analysis/perform_adjust_dialog.h"
#include "analysis/performance.h"
#include "analysis/performance_dialog.h"
#include "app/flight_inspect_dialog.h"
#include "app/gaggle_dialog.h"
#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "flight/flight.h"
#include "flight/track_selection.h"
#include "foundation/decimal.h"
#include "foundation/entity.h"
#include "platform/win/control_messages.h"
#include "shell/main_frame.h"
#include "shell/tool_manager.h"
#include "tasks/task.h"
#include "tests/running_program.h"

namespace fs = std::filesystem;

namespace {

// Drives the task performance dialogs through the running program's commands and compares what
// they display with the flight's FPerformance and the document's FTask. A test first queues a
// callback with WhenNextDialogStarts, then sends the command that opens the dialog. The callback
// works on the live dialog, copies what it shows and returns the button that ends it, so most
// checks run on the copy once the dialog has gone. The fixture imports the flight and holds
// pointers to its performance and task, which the tests share as the expected values.
const fs::path kCompetitionFlight = SKORVELAN_SOURCE_DIR "/import/testdata/real/0asljd01.igc";

// The buffer starts zeroed, so a control that is not there reads as an empty string. Text beyond
// 255 characters is cut.
std::string Text(HWND window) {
  char text[256] = {};
  ::GetWindowText(window, text, sizeof text);
  return text;
}

// Great-circle metres on a sphere of the mean earth radius, from the IGC's C-record degrees.
double SphereMetres(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRadian = 3.14159265358979323846 / 180;
  // The haversine form, which stays accurate for points close together, where an arc cosine would
  // lose digits.
  const double a = std::pow(std::sin((lat2 - lat1) * kRadian / 2), 2) +
                   std::cos(lat1 * kRadian) * std::cos(lat2 * kRadian) * std::pow(std::sin((lon2 - lon1) * kRadian / 2), 2);
  // One degree along a meridian gives a = sin²(0.5°), about 0.0000762; the arc sine of its root is
  // 0.0087266, and twice the radius times that is about 111,195 m.
  return 2 * 6371008.8 * std::asin(std::sqrt(a));
}

// What the dialog showed while it ran.
struct Shown {
  std::string caption, name, length, distance, time, speed, latitude, longitude;
  std::vector<std::string> labels;
  // Both run parallel to labels, one element per row; -1 stands for a column without a value.
  std::vector<double> fixes, legs;
  // adjustDown starts true so that a test expecting it up fails if the dialog never ran.
  bool engineVisible = false, adjustDown = true, engineDown = false;
};

// Call this only while the dialog is running: it reads the controls and the entities behind the
// list rows, and keeps copies of their values.
Shown Read(HWND dialog) {
  Shown shown;
  shown.caption = Text(dialog);
  const auto item = [dialog](int id) { return Text(::GetDlgItem(dialog, id)); };
  shown.name = item(FPerformanceDialog::kNameItem);
  shown.length = item(FPerformanceDialog::kLengthItem);
  shown.distance = item(FPerformanceDialog::kDistanceItem);
  shown.time = item(FPerformanceDialog::kTimeItem);
  shown.speed = item(FPerformanceDialog::kSpeedItem);
  shown.latitude = item(FPerformanceDialog::kLatitudeItem);
  shown.longitude = item(FPerformanceDialog::kLongitudeItem);
  // True only if the dialog itself is visible too, since IsWindowVisible also looks at the
  // parents.
  shown.engineVisible = ::IsWindowVisible(::GetDlgItem(dialog, FPerformanceDialog::kEngineButton));
  shown.adjustDown = ::SendMessage(::GetDlgItem(dialog, FPerformanceDialog::kAdjustButton), BM_GETCHECK, 0, 0) == BST_CHECKED;
  shown.engineDown = ::SendMessage(::GetDlgItem(dialog, FPerformanceDialog::kEngineButton), BM_GETCHECK, 0, 0) == BST_CHECKED;
  const HWND list = ::GetDlgItem(dialog, FTableDialog::kListItem);
  const int rows = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    // The row's item data is a pointer to its entity, which is only borrowed here.
    auto* entity = reinterpret_cast<FEntity*>(::SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    // A row without an entity adds to none of the three vectors, so they stay equal in length but
    // can be shorter than the list.
    if (!entity) continue;
    shown.labels.push_back(entity->GetString(static_cast<int>(kPositionLabelColumn)).GetString());
    // Unlike the entity, the returned decimal is owned here and freed at the end of each pass;
    // null means the column has no value.
    const std::unique_ptr<FDecimal> fix(entity->GetDecimal(static_cast<int>(kPositionFixColumn)));
    shown.fixes.push_back(fix ? fix->GetValue() : -1);
    const std::unique_ptr<FDecimal> leg(entity->GetDecimal(static_cast<int>(kPositionLegColumn)));
    shown.legs.push_back(leg ? leg->GetValue() : -1);
  }
  return shown;
}

// BM_SETCHECK sends no notification, so the BN_CLICKED command is sent by hand after it, with the
// button already in its new state. Both are sent, not posted, so the dialog has handled the click
// when this returns.
void Click(HWND dialog, int id, bool down) {
  ::SendMessage(::GetDlgItem(dialog, id), BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

class PerformanceDialogs : public running_program::ClockedProgram {
 protected:
  void SetUp() override {
    ClockedProgram::SetUp();
    document = StartProgram();
    // A fatal failure in SetUp keeps the test body from running, so the tests use these pointers
    // without checking them again.
    ASSERT_NE(document, nullptr);
    if (!fs::exists(kCompetitionFlight)) FAIL() << "no sample IGC file at " << kCompetitionFlight;
    // The import reads a copy in the program's own folder, not the file in the source tree.
    const std::string igc = programFolder.File("0asljd01.igc");
    fs::copy_file(kCompetitionFlight, igc);
    Import(igc);
    Run(200);
    flight = document->GetCurrentFlight();
    ASSERT_NE(flight, nullptr);
    performance = flight->GetPerformance();
    task = document->GetCurrentTask();
    ASSERT_NE(performance, nullptr);
    ASSERT_NE(task, nullptr);
  }
  FSkorvelanDoc* document = nullptr;
  CFlight* flight = nullptr;
  // The performance as it stood after the import. While an adjustment is open the flight returns
  // another object, so tests compare this pointer with flight->GetPerformance().
  FPerformance* performance = nullptr;
  const FTask* task = nullptr;
};

TEST_F(PerformanceDialogs, TaskPerformanceShowsTheDeclaredTaskAndOneRowPerPoint) {
  Shown shown;
  // Queued before the command, because the command opens the dialog and the callback has to be
  // waiting by then.
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    shown = Read(dialog);
    SavePng(dialog, "task_performance.png");
    return IDOK;
  });
  Command(kCmdTaskPerformance);

  EXPECT_EQ(shown.caption, "Task Performance - " + std::string(flight->GetFileName().GetString()));
  EXPECT_EQ(shown.name, std::string(task->GetName().GetString()));
  EXPECT_EQ(shown.length, std::string(task->FormatDistance().GetString()));
  EXPECT_EQ(shown.distance, std::string(TaskDistanceText(performance->GetAchievedDistance()).GetString()));
  // Corowa, Yerong Creek, Jerilderie, Corowa as the C records declare them.
  ASSERT_EQ(shown.labels.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(shown.labels[i], std::string(task->GetPointLabel(i).GetString())) << i;
    // A point beyond where the flight ended shows no fix.
    EXPECT_EQ(shown.fixes[i], performance->IsExcluded(i) ? -1.0 : static_cast<double>(performance->GetAchievedFix(i))) << i;
  }
  EXPECT_EQ(shown.legs[0], -1) << "the start has no leg";
  // The legs against the sphere from the C records' degrees (35 58.983 S 146 20.784 E, 35
  // 23.300 S 147 03.300 E, 35 22.400 S 145 43.350 E): within half a percent of the ellipsoid.
  const double corowa[2] = {-(35 + 58.983 / 60), 146 + 20.784 / 60};
  const double yerong[2] = {-(35 + 23.300 / 60), 147 + 3.300 / 60};
  const double jerilderie[2] = {-(35 + 22.400 / 60), 145 + 43.350 / 60};
  const double legs[3] = {SphereMetres(corowa[0], corowa[1], yerong[0], yerong[1]),
                          SphereMetres(yerong[0], yerong[1], jerilderie[0], jerilderie[1]),
                          SphereMetres(jerilderie[0], jerilderie[1], corowa[0], corowa[1])};
  // Row i holds the leg that ends at point i, hence legs[i - 1]. The first leg is about 92 km, so
  // its tolerance is about 460 m.
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(shown.legs[i], legs[i - 1], legs[i - 1] * 0.005) << i;
  // A completed task shows time and speed and no position; an unfinished one shows a position and
  // neither figure.
  if (performance->IsComplete()) {
    EXPECT_EQ(shown.time, std::string(performance->GetElapsedTime().GetString(CString()).GetString()));
    EXPECT_EQ(shown.speed, std::string(AverageSpeedText(performance->GetSpeed()).GetString()));
    EXPECT_EQ(shown.latitude, "");
    EXPECT_EQ(shown.longitude, "");
  } else {
    EXPECT_EQ(shown.time, "");
    EXPECT_EQ(shown.speed, "");
    EXPECT_FALSE(shown.latitude.empty());
    // If the text is empty, index 0 yields the terminating null, so this fails without reading
    // past the end.
    EXPECT_EQ(shown.latitude[0], 'S');
    EXPECT_EQ(shown.longitude[0], 'E');
  }
  EXPECT_FALSE(shown.adjustDown);
}

// The competition flight carries engine noise: Engine shows, and each click re-runs the
// analysis split (down) or whole (up), putting Adjust up first.
TEST_F(PerformanceDialogs, EngineReRunsTheAnalysisSplitAtTheEngineRuns) {
  ASSERT_NE(flight->GetEngineNoise(), nullptr);
  Shown before, split, whole;
  // Both start at the opposite of what is expected, so the checks fail if the callback never runs.
  bool splitAfterDown = false, splitAfterUp = true;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    before = Read(dialog);
    // As if Adjust were down: Engine puts it up.
    ::SendMessage(::GetDlgItem(dialog, FPerformanceDialog::kAdjustButton), BM_SETCHECK, BST_CHECKED, 0);
    Click(dialog, FPerformanceDialog::kEngineButton, true);
    // Read inside the callback, between the two clicks, because the second click changes it again.
    splitAfterDown = performance->IsSplitAtEngineRuns();
    split = Read(dialog);
    Click(dialog, FPerformanceDialog::kEngineButton, false);
    splitAfterUp = performance->IsSplitAtEngineRuns();
    whole = Read(dialog);
    return IDOK;
  });
  Command(kCmdTaskPerformance);
  EXPECT_TRUE(before.engineVisible);
  EXPECT_FALSE(before.engineDown);
  EXPECT_TRUE(splitAfterDown);
  EXPECT_TRUE(split.engineDown);
  EXPECT_FALSE(split.adjustDown) << "Engine puts Adjust up before the analysis";
  EXPECT_EQ(split.labels.size(), 4u);
  EXPECT_FALSE(splitAfterUp);
  EXPECT_FALSE(whole.engineDown);
  EXPECT_EQ(whole.fixes, before.fixes) << "the whole flight analysed again as at first";
  EXPECT_EQ(whole.distance, before.distance);
}

// Adjust hands over to the adjustment: its list names the points and the landing; a pick gives
// the start the fix selected on the track; Cancel restores the performance as it was, OK keeps
// the pick and shows the performance again.
TEST_F(PerformanceDialogs, AdjustPicksTheStartAndCancelOrOkEndsIt) {
  const DWORD start = performance->GetAchievedFix(0);
  // The fixes are unsigned. With a start above 10, start - 5 cannot wrap and is at least 6, so fix
  // 1, picked later for TP1, still lies before the moved start.
  ASSERT_GT(start, 10u);
  // Opens the performance dialog, presses Adjust and ends it with OK. The adjustment window is
  // then the main frame's preferred child; null means there is none.
  const auto openAdjustment = [&]() -> HWND {
    platform::testing::WhenNextDialogStarts([&](HWND dialog) {
      Click(dialog, FPerformanceDialog::kAdjustButton, true);
      return IDOK;
    });
    Command(kCmdTaskPerformance);
    FMainFrame* frame = GetMainFrame();
    CWnd* child = frame ? frame->GetPreferredChild() : nullptr;
    return child ? child->m_hWnd : nullptr;
  };
  // The track selection is set first, since the pick takes its fix from there. LB_SETCURSEL sends
  // no LBN_SELCHANGE, so that is sent by hand.
  const auto pick = [&](HWND adjust, int row, DWORD fix) {
    flight->GetTrackSelection()->Select(fix);
    const HWND list = ::GetDlgItem(adjust, FPerformAdjustDialog::kListId);
    ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessage(adjust, WM_COMMAND, MAKEWPARAM(FPerformAdjustDialog::kListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    Serve();
  };

  HWND adjust = openAdjustment();
  ASSERT_NE(adjust, nullptr);
  EXPECT_EQ(document->GetActivity(), FProcessManager::kProcessPerformanceAdjust);
  EXPECT_EQ(Text(adjust), "Adjust");
  const HWND list = ::GetDlgItem(adjust, FPerformAdjustDialog::kListId);
  std::vector<std::string> rows;
  for (int row = 0; row < static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0)); ++row) {
    char text[64] = {};
    ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    rows.push_back(text);
  }
  // Four task points and the landing make five rows.
  EXPECT_EQ(rows, (std::vector<std::string>{"Start", "TP1", "TP2", "Finish", "Landing"}));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(adjust, IDOK))) << "nothing changed yet";
  SavePng(adjust, "perform_adjust.png");
  // The original therefore stays unchanged under the fixture's pointer and serves as the reference
  // for the refused pick and for Cancel.
  EXPECT_NE(flight->GetPerformance(), performance) << "the adjustment works on a copy";
  pick(adjust, 0, start - 5);
  EXPECT_EQ(flight->GetPerformance()->GetAchievedFix(0), start - 5);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(adjust, IDOK)));
  pick(adjust, 1, 1);
  EXPECT_EQ(flight->GetPerformance()->GetAchievedFix(1), performance->GetAchievedFix(1)) << "point 1 before the start: refused";
  ::SendMessage(adjust, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  Serve();
  EXPECT_FALSE(::IsWindow(adjust));
  // Compares pointers: the original object itself is back in place, not an equal copy.
  EXPECT_EQ(flight->GetPerformance(), performance);
  EXPECT_EQ(performance->GetAchievedFix(0), start);
  EXPECT_FALSE(performance->IsAdjusted());
  EXPECT_EQ(document->GetActivity(), 0);

  // Cancel destroyed the first window, so the second half needs a new one and its new handle.
  adjust = openAdjustment();
  ASSERT_NE(adjust, nullptr);
  pick(adjust, 0, start - 5);
  Shown again;
  // Queued before OK is sent, because OK itself brings up the performance dialog.
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    again = Read(dialog);
    return IDOK;
  });
  ::SendMessage(adjust, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  Serve();
  EXPECT_FALSE(::IsWindow(adjust));
  EXPECT_EQ(document->GetActivity(), 0);
  // Fatal, because the next check indexes the first fix, and the vector is empty if no dialog came
  // up.
  ASSERT_EQ(again.fixes.size(), 4u) << "the performance shown again";
  EXPECT_EQ(again.fixes[0], static_cast<double>(start - 5));
  EXPECT_TRUE(again.adjustDown);
  EXPECT_EQ(flight->GetPerformance()->GetAchievedFix(0), start - 5);
}

TEST_F(PerformanceDialogs, TheGagglesAchievementIsThePerformancesResult) {
  // A marker that stays if the dialog that starts is not the gaggle, so the comparison below then
  // fails.
  std::string achievement = "unread";
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    if (auto* gaggle = dynamic_cast<FGaggleDialog*>(CWnd::FromHandlePermanent(dialog)))
      achievement = gaggle->GetList().GetItemText(0, 3).GetString();
    return IDOK;
  });
  Command(kCmdGaggle);
  // Without this, an empty cell and an empty result would match and prove nothing.
  ASSERT_FALSE(performance->GetResultText().IsEmpty());
  EXPECT_EQ(achievement, std::string(performance->GetResultText().GetString()));
}

}  // namespace

namespace {

TEST_F(PerformanceDialogs, TheInspectWindowsPerformanceButtonShowsTheFlightsPerformance) {
  FFlightInspectDialog* inspect = FFlightInspectDialog::Open(flight, FDialog::kPlaceTop);
  ASSERT_NE(inspect, nullptr);
  // The window is driven and finally destroyed through this handle, as it stays open while the
  // performance dialog runs and ends.
  const HWND window = inspect->m_hWnd;
  Serve();
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window, FFlightInspectDialog::kPerformanceId)));
  Shown shown;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    shown = Read(dialog);
    return IDOK;
  });
  ::SendMessage(window, WM_COMMAND, MAKEWPARAM(FFlightInspectDialog::kPerformanceId, BN_CLICKED), 0);
  Serve();
  EXPECT_EQ(shown.caption, "Task Performance - " + std::string(flight->GetFileName().GetString()));
  EXPECT_EQ(shown.labels.size(), 4u);
  ::DestroyWindow(window);
}

}  // namespace
