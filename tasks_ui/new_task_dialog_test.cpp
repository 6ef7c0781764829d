// The task dialog defining a task point by point: appending, inserting before and replacing a
// chosen row, deleting, the zone dialogs of a row, the edit-point answers for the task layer,
// and Cancel putting the previous task back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/focus.h"
#include "shell/master_test_fixture.h"
#include "shell/tool_manager.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks_ui/new_task_dialog.h"
#include "tasks_ui/new_task_listbox.h"
#include "tasks_ui/task_length_window.h"
#include "ui/prompt_test_support.h"

namespace {

using platform::testing::WhenNextDialogStarts;

// Rows reads the texts in the list and Labels the points in the document's task, so a test that
// checks both sees it when the two drift apart. The tests act through the dialog's messages and
// buttons wherever they can, which runs the dialog's own command handling.
class NewTaskDialogTest : public ::testing::Test, public master_testing::MasterScene {
 protected:
  // The qualified call runs ROroDocument's own OnNewDocument even where a derived document
  // overrides it. A failed assertion here makes gtest skip the test body.
  void SetUp() override {
    ASSERT_TRUE(Start());
    app_.BuildProjections();
    ASSERT_TRUE(document_->ROroDocument::OnNewDocument());
  }
  // A test that stops halfway leaves its dialog open, so a process that still has a window is
  // ended first. Pending messages are then handled before Close takes down the scene they refer
  // to.
  void TearDown() override {
    if (document_->GetProcessManager()->GetProcessWindow()) document_->GetProcessManager()->EndProcess(TRUE);
    platform::testing::ProcessPendingMessages();
    Close();
  }

  // The geographic position is computed from the grid position, so both describe the same place.
  // The one text serves for both name arguments.
  FWaypoint Point(const char* label, double x, double y) {
    const FGridPoint grid(x, y);
    return FWaypoint(document_->GridToGeo(grid, 1), grid, label, label);
  }
  // The mode travels as the bare value of the object pointer, so nothing may dereference it. The
  // cast gives null when no window came up or it is of another type, which is why callers assert
  // on the result.
  FNewTaskDialog* Begin(int mode) {
    document_->GetProcessManager()->StartProcess(FProcessManager::kProcessTaskDefinition,
                                                 reinterpret_cast<CObject*>(static_cast<INT_PTR>(mode)));
    return dynamic_cast<FNewTaskDialog*>(document_->GetProcessManager()->GetProcessWindow());
  }
  // The points become rows 0 to 2, with the insertion point behind them at row 3. The row numbers
  // in the tests count on this order.
  void AddPoints(FNewTaskDialog* dialog) {
    for (const auto& [label, x, y] : {std::tuple{"A", 100000.0, 100000.0}, std::tuple{"B", 140000.0, 160000.0},
                                      std::tuple{"C", 180000.0, 100000.0}})
      dialog->AddWaypoint(Point(label, x, y));
  }
  static std::vector<std::string> Rows(FNewTaskDialog* dialog) {
    std::vector<std::string> rows;
    FNewTaskListbox* list = dialog->GetTaskList();
    for (int i = 0; i < list->GetCount(); ++i) rows.push_back(static_cast<const char*>(list->GetText(i)));
    return rows;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    const FTask* task = document_->GetCurrentTask();
    for (int i = 0; i < task->GetPointCount(); ++i) labels.push_back(static_cast<const char*>(task->GetPointLabel(i)));
    return labels;
  }
  // SetCurSel does not make a list box send LBN_SELCHANGE, so the notification is sent by hand.
  // Without it the dialog would not hear of the new row and its buttons would keep their old
  // state.
  static void Select(FNewTaskDialog* dialog, int row) {
    dialog->GetTaskList()->SetCurSel(row);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(FTableDialog::kListItem, LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(dialog->GetTaskList()->m_hWnd));
  }
  static BOOL Enabled(FNewTaskDialog* dialog, int id) { return ::IsWindowEnabled(dialog->GetDlgItem(id)->m_hWnd); }
  // Pictures are written only when the environment variable names a folder, so an ordinary run
  // leaves no files behind.
  static void SavePicture(HWND dialog, const char* name) {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/" + name);
  }
};

TEST_F(NewTaskDialogTest, PointsAreAppendedInOrderAndTheInsertRowStaysLastAndUnselectable) {
  FNewTaskDialog* dialog = Begin(FNewTaskDialog::kModeNew);
  ASSERT_NE(dialog, nullptr);
  // An empty task still has one row, the one that stands for the place after the last point.
  EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"##Insert##"}));
  EXPECT_FALSE(Enabled(dialog, IDOK));
  dialog->AddWaypoint(FWaypoint());
  EXPECT_EQ(document_->GetCurrentTask()->GetPointCount(), 0) << "an undefined waypoint is ignored";
  dialog->AddWaypoint(Point("A", 100000, 100000));
  EXPECT_FALSE(Enabled(dialog, IDOK)) << "one point is no task";
  // The low word of GetDefID is the button's id, the high word only tells that there is one. While
  // OK is disabled, Enter has to go to Cancel.
  EXPECT_EQ(dialog->GetDefID() & 0xFFFF, static_cast<DWORD>(IDCANCEL));
  dialog->AddWaypoint(Point("B", 140000, 160000));
  EXPECT_TRUE(Enabled(dialog, IDOK));
  EXPECT_EQ(dialog->GetDefID() & 0xFFFF, static_cast<DWORD>(IDOK));
  dialog->AddWaypoint(Point("C", 180000, 100000));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"A", "B", "C", "##Insert##"}));
  EXPECT_EQ(dialog->GetLengthWindow()->GetTextCopy(), document_->GetCurrentTask()->FormatDistance());

  // With points in rows 0 to 2, row 3 is the insert row. Choosing it must leave no selection, so
  // that Delete has nothing to act on.
  Select(dialog, 3);
  EXPECT_EQ(dialog->GetTaskList()->GetCurSel(), -1) << "the insert row cannot be chosen";
  EXPECT_FALSE(Enabled(dialog, FNewTaskDialog::kDelete));
  Select(dialog, 1);
  EXPECT_TRUE(Enabled(dialog, FNewTaskDialog::kDelete));
  EXPECT_TRUE(Enabled(dialog, FNewTaskDialog::kZone));
  EXPECT_TRUE(Enabled(dialog, FNewTaskDialog::kInsert));
  SavePicture(dialog->m_hWnd, "new_task_dialog.png");
}

TEST_F(NewTaskDialogTest, InsertPutsThePointBeforeTheChosenRowAndReplaceTakesItsPlace) {
  FNewTaskDialog* dialog = Begin(FNewTaskDialog::kModeNew);
  ASSERT_NE(dialog, nullptr);
  AddPoints(dialog);
  FNewTaskListbox* list = dialog->GetTaskList();
  // Taken while no row is tall, as the measure for the single and double heights below.
  const int rowHeight = list->GetItemHeight(0);

  Select(dialog, 1);
  prompt_testing::Click(dialog->m_hWnd, FNewTaskDialog::kInsert);
  EXPECT_TRUE(dialog->IsInsertPressed());
  EXPECT_EQ(list->GetInsertionIndex(), 1);
  EXPECT_EQ(list->GetItemHeight(1), 2 * rowHeight) << "room for the point to come above B";
  // The insertion point moved from the end to B, and the insert row at the end went away with the
  // move.
  EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"A", "B", "C"}));
  // The task layer's band runs from A through the pointer to B.
  EXPECT_EQ(dialog->SendMessage(WM_QUERY_TASK_EDIT_POINT, FNewTaskDialog::kEditPrevious, 0), 0);
  EXPECT_EQ(dialog->SendMessage(WM_QUERY_TASK_EDIT_POINT, FNewTaskDialog::kEditNext, 0), 1);
  dialog->SetPendingWaypoint(Point("D", 120000, 120000));
  // The expected length is worked out on a copy, because a pending waypoint must not get into the
  // document's task.
  EXPECT_EQ(dialog->GetLengthWindow()->GetTextCopy(), [&] {
    FTask copy(*document_->GetCurrentTask());
    copy.InsertPoint(1, Point("D", 120000, 120000));
    return copy.FormatDistance();
  }()) << "the length with the waypoint under the pointer";
  SavePicture(dialog->m_hWnd, "new_task_insert.png");
  {
    // The upper half of B's tall row shows D in the highlight, B's own half stays a plain row.
    RECT tall{};
    list->GetItemRect(1, &tall);
    // Both samples lie near the right edge, one in the middle of each half of the tall row. The
    // last comparison takes the middle of row A, which is the list's first row.
    const auto shot = platform::testing::SnapshotWindow(list->m_hWnd);
    const int x = tall.right - 4;
    EXPECT_NE(shot.At(x, tall.top + rowHeight / 2), shot.At(x, tall.bottom - rowHeight / 2));
    EXPECT_EQ(shot.At(x, tall.bottom - rowHeight / 2), shot.At(x, rowHeight / 2)) << "as row A";
  }
  // D goes in at 1 and pushes B to row 2. Insert is then released and the insertion point returns
  // to the end, which is now row 4.
  dialog->AddWaypoint(Point("D", 120000, 120000));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "D", "B", "C"}));
  EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"A", "D", "B", "C", "##Insert##"}));
  EXPECT_FALSE(dialog->IsInsertPressed());
  EXPECT_EQ(list->GetInsertionIndex(), 4);
  EXPECT_EQ(list->GetItemHeight(2), rowHeight);
  EXPECT_FALSE(Enabled(dialog, FNewTaskDialog::kInsert)) << "released and nothing chosen";

  Select(dialog, 2);
  prompt_testing::Click(dialog->m_hWnd, FNewTaskDialog::kReplace);
  EXPECT_TRUE(dialog->IsReplacePressed());
  // A replacing point takes over the row, so no extra room is made, unlike with Insert.
  EXPECT_EQ(list->GetItemHeight(2), rowHeight);
  EXPECT_EQ(dialog->SendMessage(WM_QUERY_TASK_EDIT_POINT, FNewTaskDialog::kEditCurrent, 0), 2);
  EXPECT_EQ(dialog->SendMessage(WM_QUERY_TASK_EDIT_POINT, FNewTaskDialog::kEditNext, 0), 3);
  // Insert takes over from Replace.
  Select(dialog, 2);
  prompt_testing::Click(dialog->m_hWnd, FNewTaskDialog::kInsert);
  EXPECT_TRUE(dialog->IsInsertPressed());
  EXPECT_FALSE(dialog->IsReplacePressed());
  // After the pressed button lost the focus (the pilot went to the map) a click only shows it
  // down again; the next one releases it.
  ::SetFocus(dialog->GetDlgItem(FNewTaskDialog::kInsert)->m_hWnd);
  ::SetFocus(list->m_hWnd);
  prompt_testing::Click(dialog->m_hWnd, FNewTaskDialog::kInsert);
  EXPECT_TRUE(dialog->IsInsertPressed());
  prompt_testing::Click(dialog->m_hWnd, FNewTaskDialog::kInsert);
  EXPECT_FALSE(dialog->IsInsertPressed());
  EXPECT_EQ(list->GetInsertionIndex(), 4);

  // E goes in at row 2, B slides to row 3 and is deleted there, so the task keeps its four points.
  Select(dialog, 2);
  prompt_testing::Click(dialog->m_hWnd, FNewTaskDialog::kReplace);
  dialog->AddWaypoint(Point("E", 150000, 150000));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "D", "E", "C"}));
  EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"A", "D", "E", "C", "##Insert##"}));
}

// Deleting B while it is the insertion row hands the mark and the double height to C, which moves
// up into row 1. The mark belongs to the place in the task and not to the point.
TEST_F(NewTaskDialogTest, DeletingTheRowThatCarriesTheInsertionPointKeepsItsPlace) {
  FNewTaskDialog* dialog = Begin(FNewTaskDialog::kModeNew);
  ASSERT_NE(dialog, nullptr);
  AddPoints(dialog);
  FNewTaskListbox* list = dialog->GetTaskList();
  const int rowHeight = list->GetItemHeight(0);
  Select(dialog, 1);
  prompt_testing::Click(dialog->m_hWnd, FNewTaskDialog::kInsert);
  Select(dialog, 1);
  prompt_testing::Click(dialog->m_hWnd, FNewTaskDialog::kDelete);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(list->GetInsertionIndex(), 1);
  EXPECT_EQ(list->GetItemHeight(1), 2 * rowHeight);
  // A row before the insertion point moves it up by one.
  Select(dialog, 0);
  // Row 0 lies before the insertion point at 1, so the index drops to 0 and still means C.
  prompt_testing::Click(dialog->m_hWnd, FNewTaskDialog::kDelete);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"C"}));
  EXPECT_EQ(list->GetInsertionIndex(), 0);
  EXPECT_FALSE(Enabled(dialog, IDOK));
}

TEST_F(NewTaskDialogTest, ControlOpensTheZoneOfATurnPointAndTheFinishLineOfTheLastPoint) {
  FNewTaskDialog* dialog = Begin(FNewTaskDialog::kModeNew);
  ASSERT_NE(dialog, nullptr);
  AddPoints(dialog);
  // In a task of three points, row 1 has a neighbour on both sides and gets the turn point dialog,
  // while row 2 is the last and gets the finish line.
  for (const auto& [row, title] : {std::tuple{1, "Turn Point Zone"}, std::tuple{2, "Finish Line"}}) {
    Select(dialog, row);
    std::string shown;
    // The handler must be in place before the click, since the modal dialog runs inside it.
    // Returning IDCANCEL closes the dialog again, and the title can be checked once the click
    // returns.
    WhenNextDialogStarts([&](HWND hwnd) -> int {
      char text[64] = {};
      GetWindowText(hwnd, text, sizeof text);
      shown = text;
      return IDCANCEL;
    });
    prompt_testing::Click(dialog->m_hWnd, FNewTaskDialog::kZone);
    EXPECT_EQ(shown, title) << row;
    EXPECT_EQ(dialog->GetTaskList()->GetCurSel(), -1);
  }
}

TEST_F(NewTaskDialogTest, CancelPutsThePreviousTaskBackAndModifyKeepsTheZones) {
  FNewTaskDialog* dialog = Begin(FNewTaskDialog::kModeNew);
  ASSERT_NE(dialog, nullptr);
  AddPoints(dialog);
  // The pointer is used before OK is pressed, while this task is the one being defined.
  FTask* defined = document_->GetCurrentTask();
  // The radius of 1234 differs from the turn point default of 5000, so a zone rebuilt from
  // defaults instead of copied would show up in the checks below.
  defined->SetZoneAt(1, std::make_unique<FPieZone>(defined->GetEntry(1), 0.0, 1234.0, 1.5707963268, kZoneFixedSector));
  // Messages still waiting after the click are handled before the next dialog is started.
  prompt_testing::Click(dialog->m_hWnd, IDOK);
  platform::testing::ProcessPendingMessages();
  ASSERT_EQ(Labels(), (std::vector<std::string>{"A", "B", "C"}));

  dialog = Begin(FNewTaskDialog::kModeModify);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"A", "B", "C", "##Insert##"}));
  EXPECT_DOUBLE_EQ(document_->GetCurrentTask()->GetZone(1)->GetRadius(), 1234) << "the copy keeps its zones";
  Select(dialog, 0);
  // The deletion touches only the copy that the dialog works on. Cancel must therefore bring back
  // A as well as the zone at index 1, which belongs to B again.
  prompt_testing::Click(dialog->m_hWnd, FNewTaskDialog::kDelete);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"B", "C"}));
  prompt_testing::Click(dialog->m_hWnd, IDCANCEL);
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_DOUBLE_EQ(document_->GetCurrentTask()->GetZone(1)->GetRadius(), 1234);
}

}  // namespace
