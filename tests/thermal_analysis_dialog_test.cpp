// The thermal dialogs over a real flight imported into the program's document: the Thermal
// List opened with File > Analysis > Thermals, drilled through its depths, its buttons by the
// selected row, Inspect by double click, the printable document, and the Thermal Inspect
// switching and closing on picks.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "analysis/result_summary.h"
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_analysis_dialog.h"
#include "analysis/thermal_analysis_listbox.h"
#include "analysis/thermals_document.h"
#include "app/string_ids.h"
#include "flight/flight.h"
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
