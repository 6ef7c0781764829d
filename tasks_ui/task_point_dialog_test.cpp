// The task inspect dialog: the inspected point's leg as its title and one row, another point of
// the task shown in its place, a point of no task closing it, and the task layer opening it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "messages/private_messages.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "shell/master_test_fixture.h"
#include "tasks/task.h"
#include "tasks/task_entry.h"
#include "tasks_ui/task_point_dialog.h"

namespace {

// Gives each test a document whose current task has the points A, B and C, so entry 1 ends leg A-B
// and entry 2 ends leg B-C. The fixture keeps a plain pointer to the task and does not delete it
// after handing it to SetCurrentTask.
class TaskInspectDialogTest : public ::testing::Test, public master_testing::MasterScene {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    app_.BuildProjections();
    ASSERT_TRUE(document_->ROroDocument::OnNewDocument());
    task_ = new FTask(FALSE, 1);
    for (const auto& [label, x, y] : {std::tuple{"A", 100000.0, 100000.0}, std::tuple{"B", 140000.0, 160000.0},
                                      std::tuple{"C", 180000.0, 100000.0}}) {
      const FGridPoint grid(x, y);
      task_->InsertPoint(task_->GetPointCount(), FWaypoint(document_->GridToGeo(grid, 1), grid, label, label));
    }
    document_->SetCurrentTask(task_, nullptr);
  }
  void TearDown() override {
    // Messages still queued are handled before Close takes down the scene they may refer to.
    platform::testing::ProcessPendingMessages();
    Close();
  }
  static std::string Title(HWND hwnd) {
    // GetWindowText cuts at 63 characters plus the terminator, ample for titles such as "A-B".
    char text[64] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
  }
  FTask* task_ = nullptr;
};

TEST_F(TaskInspectDialogTest, AnotherPointOfTheTaskIsShownInPlaceAndAStrangerClosesIt) {
  auto* dialog = new FTaskInspectDialog(task_, task_->GetEntry(1), 8);
  ASSERT_TRUE(dialog->m_hWnd);
  HWND hwnd = dialog->m_hWnd;
  EXPECT_EQ(Title(hwnd), "A-B");
  // The list is fetched once and used again after the entry changes, since the same control is
  // reloaded rather than replaced.
  FDataTableListbox* list = dialog->GetList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCount(), 1);
  // The row carries its entry's address as item data, which ties it to the object and not just to
  // its text.
  EXPECT_EQ(list->GetItemDataAt(0), reinterpret_cast<DWORD_PTR>(task_->GetEntry(1)));
  // The picture is written only when the environment variable names a folder; an ordinary run
  // leaves no file.
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(hwnd, std::string(folder) + "/task_point_dialog.png");
  const auto snapshot = platform::testing::SnapshotWindow(hwnd);
  ASSERT_GT(snapshot.width, 0);

  // SendMessage returns after the dialog has handled the message, so the checks can follow
  // directly.
  SendMessage(hwnd, WM_INSPECT_OBJECT, 0, reinterpret_cast<LPARAM>(task_->GetEntry(2)));
  EXPECT_EQ(Title(hwnd), "B-C");
  EXPECT_EQ(dialog->GetEntry(), task_->GetEntry(2));
  EXPECT_EQ(list->GetCount(), 1);
  SendMessage(hwnd, WM_INSPECT_OBJECT, 0, reinterpret_cast<LPARAM>(task_->GetEntry(2)));
  EXPECT_EQ(dialog->GetEntry(), task_->GetEntry(2)) << "the point shown changes nothing";

  // This task holds a copy of the same waypoint A, so it is the entry's identity and not its
  // coordinates that makes it a stranger. After the message only the window handle is checked, as
  // the dialog object may be gone.
  FTask other(FALSE, 1);
  other.AppendWaypoint(task_->GetWaypoint(0));
  SendMessage(hwnd, WM_INSPECT_OBJECT, 0, reinterpret_cast<LPARAM>(other.GetEntry(0)));
  EXPECT_FALSE(IsWindow(hwnd)) << "a point of another task closes the dialog";
}

TEST_F(TaskInspectDialogTest, APointNotInTheTaskShowsNoRow) {
  FTask other(FALSE, 1);
  other.AppendWaypoint(task_->GetWaypoint(0));
  // The constructor turns the foreign entry into null but still opens the window, unlike
  // ShowEntry, which closes it. The test therefore has to close it itself.
  auto* dialog = new FTaskInspectDialog(task_, other.GetEntry(0), 2);
  ASSERT_TRUE(dialog->m_hWnd);
  EXPECT_EQ(dialog->GetEntry(), nullptr);
  EXPECT_EQ(Title(dialog->m_hWnd), "");
  EXPECT_EQ(dialog->GetList()->GetCount(), 0);
  dialog->OnCancel();
}

}  // namespace
