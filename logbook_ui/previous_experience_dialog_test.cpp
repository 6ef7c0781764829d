// The previous-experience list over a real logbook file: one row per glider type with the
// extension on the same rows, the keys that page it, and the buttons that add and delete groups,
// a damaged group's delete stopping at the flight after it.
#include "logbook_ui/previous_experience_dialog.h"

#include <string>
#include <vector>

#include "logbook_ui/logbook_dialog_test_support.h"
#include "logbook/logbook_test_support.h"
#include "logbook_ui/type_experience_dialog.h"
#include "logbook/type_experience_summary.h"
#include "platform/testing/message_pump.h"
#include "platform/win/control_messages.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/virtual_keys.h"
#include "ui/dialog_test_support.h"
#include "ui/ui_test_support.h"
#include "ui/window_helpers.h"

using platform::testing::WhenNextDialogStarts;

namespace {

class PreviousExperienceDialogTest : public LogbookDialogTest {
 protected:
  // Finds only a window already attached to a C++ object, and the cast gives null for any other
  // kind of dialog. The helpers below use the result unchecked, so they need the handle of a
  // running previous-experience dialog.
  static FPreviousExperienceDialog* DialogOf(HWND dialog) {
    return dynamic_cast<FPreviousExperienceDialog*>(CWnd::FromHandlePermanent(dialog));
  }
  static FPreviousExperienceListbox* ListOf(HWND dialog) { return DialogOf(dialog)->GetGroupList(); }
  // Reads each row's item data, the record number of its group's first record, so one comparison
  // checks the rows, their order and which records they stand for. A list without groups gives
  // {0}.
  static std::vector<LONG> Rows(HWND dialog) {
    std::vector<LONG> rows;
    FPreviousExperienceListbox* list = ListOf(dialog);
    for (int row = 0; row < list->GetCount(); ++row) rows.push_back(static_cast<LONG>(list->GetItemDataAt(row)));
    return rows;
  }
  // Top row and selected row of the list, then of the extension's list.
  static std::vector<int> TopAndSelection(HWND dialog) {
    // The extension is asked for its own top row and selection rather than taking the main list's
    // word, so rows that drift apart show up: {4, 7, 4, 7} is in step, {4, 7, 0, 7} would not be.
    FPreviousExperienceListbox* list = ListOf(dialog);
    FDataTableListbox* extension = list->GetExtensionList();
    return {list->GetTopRow(), list->GetCurSel(), static_cast<int>(extension->SendMessage(LB_GETTOPINDEX)),
            extension->GetCurSel()};
  }
  // Pending messages are processed before returning, so whatever the selection posted has been
  // handled when the caller looks at the buttons.
  static void SelectRow(HWND dialog, int row) {
    ListOf(dialog)->SelectRow(row);
    platform::testing::ProcessPendingMessages();
  }
  // Sends the key straight to the list, so no focus is needed.
  static void Key(HWND dialog, UINT key) {
    ListOf(dialog)->SendMessage(WM_KEYDOWN, key, 0);
    platform::testing::ProcessPendingMessages();
  }
  static bool BarEnabled(HWND dialog) { return Enabled(dialog, FPreviousExperienceDialog::kVerticalBar); }
  // Each group takes three records, which is why the first records of consecutive groups are 1, 4,
  // 7 and so on. The assertion ends only this helper: a failed insert is recorded, but the calling
  // test goes on.
  void AddGroup(const char* type, LONG p1Flights) {
    auto summary = std::make_unique<FTypeExperienceSummary>(0, type, logbook_.get());
    summary->SetTotals("P1", p1Flights, 600, 100.0);
    summary->SetTotals("P2", 5, 65, 20.5);
    ASSERT_TRUE(logbook_->InsertSummary(std::move(summary)));
  }
  FrameStandIn frame_;
};

TEST_F(PreviousExperienceDialogTest, WithoutSummariesOneEmptyRowThatEnablesNothing) {
  // Registered ahead of DoModal, which doesn't return until the dialog has ended; the checks run
  // while it is open.
  WhenNextDialogStarts([](HWND dialog) {
    SavePng(dialog, "previous_experience_empty.png");
    EXPECT_EQ(Rows(dialog), std::vector<LONG>{0});
    char caption[200] = {};
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_EQ(std::string(caption), "Experience from Previous Logbooks - pilot.lbk");
    // The empty row can be selected like any other, but its record number 0 stands for no group,
    // so Edit and Delete stay disabled.
    SelectRow(dialog, 0);
    EXPECT_EQ(ListOf(dialog)->GetCurSel(), 0);
    EXPECT_FALSE(Enabled(dialog, FPreviousExperienceDialog::kEditId));
    EXPECT_FALSE(Enabled(dialog, FPreviousExperienceDialog::kDeleteId));
    // The low word of the answer is the button's id and the high word a flag, hence the mask.
    // Close is the default here; the next test sees Edit take over once a group is selected.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, FPreviousExperienceDialog::kCloseId);
    EXPECT_FALSE(BarEnabled(dialog)) << "every row fits";
    return IDCANCEL;
  });
  FPreviousExperienceDialog(nullptr, logbook_.get()).DoModal();
}

TEST_F(PreviousExperienceDialogTest, KeysPageNineGroupsFourRowsAtATimeOnBothLists) {
  // The names are already in alphabetical order, so insertion order and sorted order give the same
  // rows.
  const char* const types[] = {"ASK 13", "ASK 21", "Astir", "DG-500", "Discus", "K8", "LS4", "Puchacz", "Twin"};
  for (int k = 0; k < 9; ++k) AddGroup(types[k], k + 1);
  WhenNextDialogStarts([](HWND dialog) {
    // Three records per group put the first record of row k at 3k + 1: row 7 holds 22, row 8 holds
    // 25.
    EXPECT_EQ(Rows(dialog), (std::vector<LONG>{1, 4, 7, 10, 13, 16, 19, 22, 25}));
    SavePng(dialog, "previous_experience.png");
    // Four rows to a page.
    FPreviousExperienceListbox* list = ListOf(dialog);
    const FRect window = GetWindowRectOrUndefined(list->m_hWnd);
    const FRect client = GetClientRectOrUndefined(list->m_hWnd);
    // The height of the list's borders, added to four row heights below so that the client area,
    // not the whole window, holds exactly four rows.
    const int frame = (window.bottom - window.top) - (client.bottom - client.top);
    list->MoveWindow(0, 0, window.right - window.left, 4 * list->GetRowHeight() + frame, FALSE);
    DialogOf(dialog)->GetPreviousExtension()->GetList()->SizeToRows(FRect());
    EXPECT_EQ(list->GetRowsPerPage(), 4);
    // The list was resized directly, past the dialog's own layout, so the bar has to be updated by
    // hand. Nine rows at four to a page leave 5 as the last top row, so there is something to
    // scroll.
    DialogOf(dialog)->UpdateScrollBar();
    EXPECT_TRUE(BarEnabled(dialog));

    SelectRow(dialog, 0);
    EXPECT_EQ(DialogOf(dialog)->GetSelectedGroup(), 1);
    EXPECT_TRUE(Enabled(dialog, FPreviousExperienceDialog::kEditId));
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, FPreviousExperienceDialog::kEditId);
    Key(dialog, VK_NEXT);
    // One page down moves the top from 0 to 4 and selects the last row of the new page, 4 + 4 - 1
    // = 7, whose group starts at record 22.
    EXPECT_EQ(TopAndSelection(dialog), (std::vector<int>{4, 7, 4, 7}));
    EXPECT_EQ(DialogOf(dialog)->GetSelectedGroup(), 22);
    Key(dialog, VK_END);
    // The top row stops at 9 - 4 = 5, so the last page is full, with the last row, 8, selected.
    EXPECT_EQ(TopAndSelection(dialog), (std::vector<int>{5, 8, 5, 8}));
    Key(dialog, VK_HOME);
    EXPECT_EQ(TopAndSelection(dialog), (std::vector<int>{0, 0, 0, 0}));
    // The extension's own keys page the same way.
    DialogOf(dialog)->GetPreviousExtension()->GetList()->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    platform::testing::ProcessPendingMessages();
    EXPECT_EQ(TopAndSelection(dialog), (std::vector<int>{4, 7, 4, 7}));
    // Carries the bar's handle as a message from a scroll bar control does. Only the main list's
    // top row is checked afterwards.
    SendMessage(dialog, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, FPreviousExperienceDialog::kVerticalBar)));
    EXPECT_EQ(TopAndSelection(dialog)[0], 0);
    return IDCANCEL;
  });
  FPreviousExperienceDialog(nullptr, logbook_.get()).DoModal();
}

TEST_F(PreviousExperienceDialogTest, NewStoresAGroupThatDeleteRemovesAfterAskingByItsType) {
  // Filled while the dialog is open and compared after it has closed.
  std::vector<LONG> afterNew, afterDelete;
  platform::testing::AnswerMessageBoxes({IDYES});
  WhenNextDialogStarts([&](HWND dialog) {
    // The inner callback has to be in place before New is clicked, because that click opens the
    // type dialog and comes back only when it has ended. The rows read next therefore already hold
    // the new group.
    WhenNextDialogStarts([](HWND typeDialog) {
      SetWindowText(GetDlgItem(typeDialog, FTypeExperienceDialog::kGliderTypeId), "ASK 21");
      TypeInto(GetDlgItem(typeDialog, FTypeExperienceDialog::kFlightsIds[0]), "12");
      Click(typeDialog, FTypeExperienceDialog::kSaveId);
      return IDCANCEL;
    });
    Click(dialog, FPreviousExperienceDialog::kNewId);
    afterNew = Rows(dialog);
    SelectRow(dialog, 0);
    Click(dialog, FPreviousExperienceDialog::kDeleteId);
    afterDelete = Rows(dialog);
    EXPECT_FALSE(Enabled(dialog, FPreviousExperienceDialog::kDeleteId));
    return IDCANCEL;
  });
  FPreviousExperienceDialog(nullptr, logbook_.get()).DoModal();
  EXPECT_EQ(afterNew, std::vector<LONG>{1});
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Q0210  Do you want to delete the record for 'glider type 'ASK 21''?"});
  EXPECT_EQ(afterDelete, std::vector<LONG>{0}) << "the single empty row again";
  // Read back from the file: no record at all is left, so the delete took the group's totals along
  // with its first record.
  EXPECT_EQ(Reloaded()->CountRecords(), 0);
}

// The group takes records 1 to 3 and the flight record 4. With the group cut down to its first
// record, a delete that simply took three records would remove the flight too.
TEST_F(PreviousExperienceDialogTest, DeletingADamagedGroupKeepsTheFlightAfterIt) {
  AddGroup("ASK 21", 3);
  ASSERT_TRUE(logbook_->InsertEntry(MakeEntry("20260501", "ASK 21")));
  // Only the group's first record is left, the flight right behind it.
  ASSERT_TRUE(logbook_->DeleteEntryAt(2));
  // Later records move up after a delete, so position 2 is deleted twice to remove the group's
  // second and third records; the flight ends up at 2.
  ASSERT_TRUE(logbook_->DeleteEntryAt(2));
  // Answers by text instead of by a fixed sequence: the delete question gets Yes and whatever
  // other box the damaged group brings up gets OK.
  platform::testing::AnswerMessageBoxesWith(
      [](const platform::testing::ShownMessageBox& box) { return box.text.starts_with("Q0210") ? IDYES : IDOK; });
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(Rows(dialog), std::vector<LONG>{1});
    SelectRow(dialog, 0);
    Click(dialog, FPreviousExperienceDialog::kDeleteId);
    return IDCANCEL;
  });
  FPreviousExperienceDialog(nullptr, logbook_.get()).DoModal();
  const auto reloaded = Reloaded();
  // The flight is the one record left and has moved up to position 1; its date shows that it is
  // the flight and not a remnant of the group.
  ASSERT_EQ(reloaded->CountRecords(), 1);
  EXPECT_EQ(reloaded->GetEntryDate(1).str(), "20260501");
}

}  // namespace
