// The task template browser: the store's names listed, the buttons by selection and chart
// waypoints, a template made the current task by "&Map" or a double click, and deleting asking
// first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_box.h"
#include "tasks/task.h"
#include "tasks/task_store.h"
#include "tasks/task_test_support.h"
#include "tasks_ui/task_browse_dialog.h"
#include "ui/prompt_test_support.h"

namespace {

using platform::testing::ShownMessageBox;
using platform::testing::WhenNextDialogStarts;

// Gives each test a chart with three waypoints and a template file holding "Short" and "Triangle",
// and offers helpers that drive the open dialog through window messages.
class TaskBrowseTest : public TaskDocumentTest {
 protected:
  void SetUp() override {
    TaskDocumentTest::SetUp();
    UseChartWaypoints({TaskPoint("ALP", "Alpha", 51.0, -1.0), TaskPoint("BRV", "Bravo", 51.0, -0.8),
                       TaskPoint("CHL", "Charlie", 51.2, -0.8)});
    // The file has to be created and scanned before templates are saved to it. The dialog under
    // test opens its own store, so it sees only what was written here.
    FTaskStore store(document.GetChartWaypoints());
    ASSERT_TRUE(store.CreateFile());
    ASSERT_TRUE(store.Scan());
    for (const char* name : {"Short", "Triangle"}) {
      FTask task(FALSE, 1);
      for (const char* label : {"ALP", "BRV", "CHL"}) task.AppendWaypointByLabel(document.GetChartWaypoints(), label);
      task.SetName(name);
      store.SaveTemplate(&task);
    }
    // Discards the message boxes recorded during the set-up, so that a test's own TakeBoxes
    // returns only what that test caused.
    TakeBoxes();
  }
  // Only Yes/No boxes get the given answer. Others get IDOK, so a plain notice does not hold up
  // the script.
  static void Answer(int answer) {
    platform::testing::AnswerMessageBoxesWith(
        [answer](const ShownMessageBox& box) { return box.buttons == MB_YESNO ? answer : IDOK; });
  }
  static std::vector<std::string> Rows(HWND dialog) {
    std::vector<std::string> rows;
    HWND list = GetDlgItem(dialog, CTaskBrowseDlg::kList);
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.emplace_back(text);
    }
    return rows;
  }
  // LB_SETCURSEL does not notify the parent, so the WM_COMMAND a real click would cause is sent by
  // hand. The code can be changed to imitate a double click.
  static void Select(HWND dialog, int row, WORD code = LBN_SELCHANGE) {
    HWND list = GetDlgItem(dialog, CTaskBrowseDlg::kList);
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CTaskBrowseDlg::kList, code), reinterpret_cast<LPARAM>(list));
  }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }
};

// Covers the buttons before and after a selection, then a refused and an accepted delete.
TEST_F(TaskBrowseTest, NamesAreListedAndTheButtonsFollowTheSelection) {
  CTaskBrowseDlg dialog;
  WhenNextDialogStarts([&](HWND hwnd) -> int {
    EXPECT_EQ(Rows(hwnd), (std::vector<std::string>{"Short", "Triangle"}));
    for (int id : {CTaskBrowseDlg::kBriefing, CTaskBrowseDlg::kMap, CTaskBrowseDlg::kDelete})
      EXPECT_FALSE(Enabled(hwnd, id)) << id;
    Select(hwnd, 1);
    for (int id : {CTaskBrowseDlg::kBriefing, CTaskBrowseDlg::kMap, CTaskBrowseDlg::kDelete})
      EXPECT_TRUE(Enabled(hwnd, id)) << id;
    // No to the question keeps the template and its row.
    Answer(IDNO);
    prompt_testing::Click(hwnd, CTaskBrowseDlg::kDelete);
    // The recorded text shows that the question names the selected template, and reading it
    // empties the record.
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Q0210  Do you want to delete the task template 'Triangle'?"});
    EXPECT_EQ(Rows(hwnd).size(), 2u);
    Answer(IDYES);
    prompt_testing::Click(hwnd, CTaskBrowseDlg::kDelete);
    EXPECT_EQ(Rows(hwnd), std::vector<std::string>{"Short"});
    EXPECT_FALSE(Enabled(hwnd, CTaskBrowseDlg::kDelete)) << "nothing chosen after the delete";
    return IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // A second store reads the names afresh, which shows that the delete reached the stored
  // templates and not just the list.
  FTaskStore again(document.GetChartWaypoints());
  ASSERT_TRUE(again.Scan());
  EXPECT_EQ(again.GetFirstName(), "Short");
  EXPECT_EQ(again.GetNextName(), "");
}

TEST_F(TaskBrowseTest, ADoubleClickMakesTheTemplateTheCurrentTask) {
  CTaskBrowseDlg dialog;
  WhenNextDialogStarts([&](HWND hwnd) -> int {
    Select(hwnd, 1);
    // The row is selected first because the double click acts on the list's current selection.
    Select(hwnd, 1, LBN_DBLCLK);
    return IDCANCEL;
  });
  // The script itself returns IDCANCEL, so IDOK can only come from the dialog ending through its
  // map action.
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_NE(document.GetCurrentTask(), nullptr);
  EXPECT_EQ(document.GetCurrentTask()->GetName(), "Triangle");
  EXPECT_EQ(document.GetCurrentTask()->GetPointCount(), 3);
}

TEST_F(TaskBrowseTest, WithoutAWaypointFileThereIsNothingToBrowse) {
  // Without a chart manager the document offers no chart waypoints, so the dialog creates no
  // store.
  document.SetChartManager(nullptr);
  CTaskBrowseDlg dialog;
  // The script would answer IDOK, so the IDCANCEL expected below shows that the dialog ended by
  // itself.
  WhenNextDialogStarts([](HWND) -> int { return IDOK; });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "closed before it shows";
  EXPECT_EQ(dialog.GetStore(), nullptr);
}

}  // namespace
