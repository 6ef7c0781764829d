// The thermal dialogs over a real flight imported into the program's document: the Thermal
// List opened with File > Analysis > Thermals, drilled through its depths, its buttons by the
// selected row, Inspect by double click, the printable document, and the Thermal Inspect
// switching and closing on picks.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/result_summary.h"
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_analysis_dialog.h"
#include "analysis/thermal_analysis_listbox.h"
#include "analysis/thermals_document.h"
#include "app/string_ids.h"
#include "foundation/decimal.h"
#include "messages/private_messages.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_messages.h"
#include "platform/win/window_messages.h"
#include "tests/barograph_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::WhenNextDialogStarts;

const fs::path kFlight = SKORVELAN_SOURCE_DIR "/import/testdata/real/0asljd01.igc";

class ThermalDialogs : public BarographTest {
 protected:
  static FThermalListDialog* DialogOf(HWND dialog) {
    return dynamic_cast<FThermalListDialog*>(CWnd::FromHandlePermanent(dialog));
  }
  static std::string Letters(FThermalAnalysisListbox* list) {
    std::string letters;
    for (int row = 0; row < list->GetCount(); ++row) letters += list->GetResultAt(row)->GetTypeLetter();
    return letters;
  }
  static int MaxLevel(FThermalAnalysisListbox* list) {
    int level = 0;
    for (int row = 0; row < list->GetCount(); ++row) level = std::max(level, list->GetResultAt(row)->GetListLevel());
    return level;
  }
  static int RowOf(FThermalAnalysisListbox* list, char letter) {
    for (int row = 0; row < list->GetCount(); ++row)
      if (list->GetResultAt(row)->GetTypeLetter() == letter) return row;
    return -1;
  }
  static void Select(HWND dialog, FThermalAnalysisListbox* list, int row) {
    list->SetCurSel(row);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FTableDialog::kListItem, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(list->m_hWnd));
  }
  void Save(HWND window, const char* name) {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(window, std::string(folder) + "/" + name);
  }
  CFlight* ImportFlight() { return fs::exists(kFlight) ? Import(kFlight) : nullptr; }
};

TEST_F(ThermalDialogs, TheListDrillsThroughItsDepthsAndInspectsAClimb) {
  CFlight* flight = ImportFlight();
  if (!flight) FAIL() << "no sample IGC files";
  const FThermalAnalysis* analysis = FlightThermals(flight);
  ASSERT_NE(analysis, nullptr);
  ASSERT_NE(analysis->GetFlightSummary(), nullptr);
  Hints();
  const FThermalResult* inspected = nullptr;
  WhenNextDialogStarts([&](HWND dialog) {
    FThermalListDialog* list = DialogOf(dialog);
    EXPECT_NE(list, nullptr);
    if (!list) return IDCANCEL;
    char caption[128] = "";
    ::GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Thermal Analysis - 0asljd01.igc");
    FThermalAnalysisListbox* rows = list->GetThermalList();
    // It opens on the launch and climbs.
    EXPECT_EQ(rows->GetLevel(), 1);
    EXPECT_EQ(Letters(rows).substr(0, 1), "F") << "the flight summary heads the list";
    EXPECT_EQ(MaxLevel(rows), 1);
    EXPECT_NE(Letters(rows).find('C'), std::string::npos) << Letters(rows);
    EXPECT_TRUE(list->IsItemEnabled(FThermalAnalysisDialog::kPrintId));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, FThermalAnalysisDialog::kListId)));
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Save(dialog, "thermal_list.png");
    // The last column (the air figures, frame 383) lies wholly inside the rows, beside the bar.
    RECT frame{}, inside{};
    ::GetWindowRect(::GetDlgItem(dialog, 383), &frame);
    ::GetClientRect(rows->m_hWnd, &inside);
    POINT corner{inside.right, inside.bottom};
    ::ClientToScreen(rows->m_hWnd, &corner);
    EXPECT_LE(frame.right, corner.x) << "the last column is cut off";
    // A climb row's symbol box is ruled light grey inside its edge.
    const int climb = RowOf(rows, 'C');
    RECT row{};
    rows->GetItemRect(climb, &row);
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(rows->m_hWnd);
    // Just inside the two-pixel edge of the 33-pixel square 3 in from the row's corner.
    EXPECT_EQ(shot.At(row.left + 3 + 3, row.top + 3 + 3), RGB(0xC0, 0xC0, 0xC0));

    // Drill: glides, then the summaries alone, then the climbs again.
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FTableDialog::kDrillButton, BN_CLICKED), 0);
    EXPECT_EQ(MaxLevel(rows), 2);
    EXPECT_NE(Letters(rows).find('G'), std::string::npos);
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Save(dialog, "thermal_list_glides.png");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FTableDialog::kDrillButton, BN_CLICKED), 0);
    EXPECT_EQ(rows->GetLevel(), 0);
    EXPECT_EQ(MaxLevel(rows), 0);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FTableDialog::kDrillButton, BN_CLICKED), 0);
    EXPECT_EQ(rows->GetLevel(), 1);

    // A summary row cannot be inspected: Drill is the default; a climb can.
    Select(dialog, rows, 0);
    EXPECT_FALSE(list->IsItemEnabled(FThermalAnalysisDialog::kInspectId));
    ::SendMessage(dialog, WM_LIST_DOUBLE_CLICK, 0, 0);  // only the buttons are updated
    EXPECT_FALSE(list->IsItemEnabled(FThermalAnalysisDialog::kInspectId));
    Select(dialog, rows, RowOf(rows, 'C'));
    EXPECT_TRUE(list->IsItemEnabled(FThermalAnalysisDialog::kInspectId));
    EXPECT_EQ(::SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, FThermalAnalysisDialog::kInspectId);

    // The printable table: one heading and one paragraph per row.
    FThermalsDocument document(list);
    EXPECT_EQ(document.GetParagraphs().GetCount(), 1 + rows->GetCount());
    EXPECT_EQ(document.GetHeading().str(), "Thermal Analysis: 0asljd01.igc");
    EXPECT_EQ(document.GetFontHeight(), 32);

    inspected = rows->GetSelectedResult();
    ::SendMessage(dialog, WM_LIST_DOUBLE_CLICK, 0, 0);
    return IDCANCEL;
  });
  Command(kCmdThermals);
  ASSERT_NE(inspected, nullptr);
  bool selected = false, chosen = false;
  for (const auto& [hint, object] : Hints()) {
    selected |= hint == 9 && object == reinterpret_cast<LPARAM>(static_cast<const FObject*>(inspected));
    chosen |= hint == 44 && object == reinterpret_cast<LPARAM>(static_cast<const FObject*>(inspected));
  }
  EXPECT_TRUE(selected);
  EXPECT_TRUE(chosen);

  // Cancel still tells the views, with no result.
  WhenNextDialogStarts([](HWND) { return IDCANCEL; });
  Command(kCmdThermals);
  bool cancelled = false;
  for (const auto& [hint, object] : Hints()) cancelled |= hint == 44 && object == 0;
  EXPECT_TRUE(cancelled);
}

// As a pilot opens it on a real flight: every climb of the analysis is a row under the total,
// the template holds every control the dialog asks for, and the window shows its rows.
TEST_F(ThermalDialogs, TheListOpensOnEveryClimbInAWindowThatShowsItsRows) {
  CFlight* flight = ImportFlight();
  if (!flight) FAIL() << "no sample IGC files";
  const FThermalAnalysis* analysis = FlightThermals(flight);
  ASSERT_NE(analysis, nullptr);
  int climbs = 0;
  for (int i = 0; i < analysis->GetResultCount(); ++i) climbs += analysis->GetResult(i)->IsClimb() ? 1 : 0;
  ASSERT_GE(climbs, 3);
  platform::testing::ForgetShownMessageBoxes();
  bool shown = false;
  WhenNextDialogStarts([&](HWND dialog) {
    FThermalListDialog* list = DialogOf(dialog);
    if (!list) return IDCANCEL;
    shown = true;
    FThermalAnalysisListbox* rows = list->GetThermalList();
    const std::string letters = Letters(rows);
    EXPECT_EQ(letters.substr(0, 1), "F") << "the flight's total heads the list";
    EXPECT_EQ(static_cast<int>(std::count(letters.begin(), letters.end(), 'C')), climbs) << letters;
    EXPECT_EQ(letters.find('G'), std::string::npos) << "glides wait for Drill";
    RECT row{}, client{}, list_rect{};
    rows->GetItemRect(0, &row);
    ::GetClientRect(dialog, &client);
    ::GetClientRect(rows->m_hWnd, &list_rect);
    const int rowHeight = row.bottom - row.top;
    if (rowHeight <= 0) return IDCANCEL;
    EXPECT_GE(list_rect.bottom / rowHeight, std::min(rows->GetCount(), 6)) << "rows that read";
    EXPECT_GE(client.bottom, list_rect.bottom + rowHeight) << "the headings and buttons besides";
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Save(dialog, "thermal_list_opened.png");
    return IDCANCEL;
  });
  Command(kCmdThermals);
  EXPECT_TRUE(shown);
  for (const auto& box : platform::testing::ShownMessageBoxes()) ADD_FAILURE() << box.text;
}

TEST_F(ThermalDialogs, WithoutAnAnalysisTheListIsNotShown) {
  FThermalListDialog dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ThermalDialogs, TheInspectDialogSwitchesAndClosesOnPicks) {
  CFlight* flight = ImportFlight();
  if (!flight) FAIL() << "no sample IGC files";
  const FThermalAnalysis* analysis = FlightThermals(flight);
  ASSERT_NE(analysis, nullptr);
  FThermalResult* first = nullptr;
  FThermalResult* second = nullptr;
  for (int i = 0; i < analysis->GetResultCount() && !second; ++i) {
    auto* result = const_cast<FThermalResult*>(analysis->GetResult(i));
    if (!result->IsClimb()) continue;
    (first ? second : first) = result;
  }
  ASSERT_NE(second, nullptr);
  platform::testing::ForgetShownMessageBoxes();
  FThermalInspectDialog* inspect = FThermalInspectDialog::Open(first, FDialog::kPlaceTop);
  ASSERT_NE(inspect, nullptr);
  ASSERT_NE(inspect->m_hWnd, nullptr);
  HWND window = inspect->m_hWnd;
  platform::testing::ProcessPendingMessages();
  char caption[128] = "";
  ::GetWindowText(window, caption, sizeof caption);
  EXPECT_STREQ(caption, "Inspect Thermal Analysis - 0asljd01.igc");
  EXPECT_EQ(inspect->GetThermalList()->GetCount(), 1);
  EXPECT_EQ(inspect->GetThermalList()->GetResultAt(0), first);
  EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(window, FThermalAnalysisDialog::kListId)));
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(window, FTableDialog::kDrillButton)));
  Save(window, "thermal_inspect.png");
  for (const auto& box : platform::testing::ShownMessageBoxes()) ADD_FAILURE() << box.text;
  // Cancel, below the list, lies inside the window.
  RECT cancel{}, client{};
  ::GetWindowRect(::GetDlgItem(window, IDCANCEL), &cancel);
  ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&cancel), 2);
  ::GetClientRect(window, &client);
  EXPECT_LE(cancel.bottom, client.bottom);
  EXPECT_EQ(reinterpret_cast<FThermalResult*>(::SendMessage(window, WM_GET_CURRENT_RESULT, 0, 0)), first);

  inspect->OnShowResult(second);
  EXPECT_EQ(inspect->GetThermalList()->GetResultAt(0), second);
  inspect->OnShowResult(second);  // the shown thermal picked again
  platform::testing::ProcessPendingMessages();
  EXPECT_FALSE(::IsWindow(window));
}

}  // namespace

// The project's sample flight against the climbs its generator flies (tools/make-sample-flight
// --plan: start, end, gain in metres). The second climb ends at 10:40:40, then 7 seconds straight
// and a 4-second top-up to 10:40:51: less straight flight than ends a climb, so the two are one.
// Each climb is listed once, from its first circle to its last, with its gain; glides show their
// distance and no figure they lack.
TEST_F(ThermalDialogs, TheSampleFlightListsTheClimbsItsPlanFlies) {
  struct Planned {
    const char* start;
    const char* end;
    int gain;
  };
  const Planned plan[] = {
      {"10:30:23", "10:34:38", 300}, {"10:37:48", "10:40:51", 202}, {"10:45:31", "10:48:59", 250},
      {"10:52:18", "10:56:06", 271}, {"11:00:46", "11:05:30", 307}, {"11:09:41", "11:12:10", 321},
      {"11:17:00", "11:19:56", 454}, {"11:25:56", "11:27:25", 202}, {"11:33:29", "11:37:41", 567},
      {"11:45:53", "11:50:24", 509}, {"11:55:59", "12:01:16", 465}, {"12:10:10", "12:13:24", 394},
      {"12:20:07", "12:26:05", 590}, {"12:33:53", "12:38:47", 495}, {"12:49:17", "12:55:37", 733},
      {"13:04:02", "13:07:50", 552}, {"13:19:20", "13:27:41", 713}, {"13:36:59", "13:43:44", 731},
      {"13:58:15", "14:05:36", 944}, {"14:19:48", "14:26:51", 992}, {"14:42:00", "14:56:28", 1036}};
  const auto seconds = [](const char* text) {
    int h = 0, m = 0, s = 0;
    std::sscanf(text, "%d:%d:%d", &h, &m, &s);
    return h * 3600 + m * 60 + s;
  };
  const fs::path sample = SKORVELAN_SOURCE_DIR "/data/sample_flight_lasham.igc";
  if (!fs::exists(sample)) FAIL() << "no sample flight";
  CFlight* flight = Import(sample);
  ASSERT_NE(flight, nullptr);
  const FThermalAnalysis* analysis = FlightThermals(flight);
  ASSERT_NE(analysis, nullptr);
  std::vector<const FThermalResult*> climbs;
  for (int i = 0; i < analysis->GetResultCount(); ++i) {
    const FThermalResult* result = analysis->GetResult(i);
    if (result->IsClimb()) climbs.push_back(result);
    if (result->GetTypeLetter() != 'G') continue;
    std::unique_ptr<FDecimal> distance(result->MakeValue(1072)), speed(result->MakeValue(1074));
    EXPECT_EQ(distance->GetState(), 0) << "a glide off the task shows its straight distance";
    EXPECT_GT(distance->GetValue(), 0);
    EXPECT_LT(speed->GetState(), 0) << "and no task speed";
  }
  ASSERT_EQ(climbs.size(), std::size(plan));
  for (size_t k = 0; k < climbs.size(); ++k) {
    const FThermalResult* climb = climbs[k];
    const int start = seconds(climb->GetStartTimeText().GetString());
    const int end = start + static_cast<int>(climb->GetTime(1066).GetSeconds());
    std::unique_ptr<FDecimal> gain(climb->MakeValue(1067));
    EXPECT_NEAR(start, seconds(plan[k].start), 3) << plan[k].start;
    EXPECT_NEAR(end, seconds(plan[k].end), 3) << plan[k].start;
    EXPECT_NEAR(gain->GetValue(), plan[k].gain, 5) << plan[k].start;
  }
  WhenNextDialogStarts([&](HWND dialog) {
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FTableDialog::kDrillButton, BN_CLICKED), 0);
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Save(dialog, "thermal_list_sample_glides.png");
    return IDCANCEL;
  });
  Command(kCmdThermals);
}
