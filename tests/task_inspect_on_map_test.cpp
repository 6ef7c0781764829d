// Inspect Task as a pilot reaches it: a task on the map, View > Inspect, the Task layer made the
// active layer, then a click on a turn point of the task. The click goes to the active layer only:
// with another layer active that layer inspects (the Waypoints layer the site), not the task. The
// fixture stages the checkout's data/ (SKORVELAN_SOURCE_DIR).
#include <string>

#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "messages/private_messages.h"
#include "platform/win/pointer.h"
#include "shell/master_view.h"
#include "shell/master_window.h"
#include "shell/tool_manager.h"
#include "tasks/task.h"
#include "tasks/task_entry.h"
#include "tasks_ui/task_layer.h"
#include "tasks_ui/task_point_dialog.h"
#include "tests/briefing_task_program.h"

namespace {

class TaskInspectOnMap : public running_program::BriefingTaskProgram {
 protected:
  void Pointer(UINT message, WPARAM keys, const FPoint& at) {
    ::PostMessage(map->m_hWnd, message, keys, MAKELPARAM(at.x, at.y));
    Run(100);
  }
  // A click a pixel off the turn point's place, as a pilot's hand gives it.
  void ClickTurnPoint(const FTask& task, int point) {
    const FPoint at = map->GetMapTransform()->GridToPixel(task.GetGridPoint(point));
    const FPoint near(at.x + 1, at.y + 1);
    Pointer(WM_MOUSEMOVE, 0, near);
    Pointer(WM_LBUTTONDOWN, MK_LBUTTON, near);
    Pointer(WM_LBUTTONUP, 0, near);
  }
  // The first open inspect window, of whichever layer.
  static CWnd* OpenInspectWindow() {
    CWnd* frame = AfxGetMainWnd();
    auto* found = frame ? reinterpret_cast<CWnd*>(frame->SendMessage(WM_GET_DIALOG_OF_KIND, 1, 0)) : nullptr;
    return found && found->GetSafeHwnd() ? found : nullptr;
  }
  static FTaskInspectDialog* OpenInspector() { return dynamic_cast<FTaskInspectDialog*>(OpenInspectWindow()); }

  FMasterWindow* map = nullptr;
};

TEST_F(TaskInspectOnMap, AClickOnATurnPointWithTheTaskLayerActiveOpensInspectTask) {
  FSkorvelanDoc* document = StartWithTask();
  ASSERT_NE(document, nullptr);
  FMasterView* view = MasterView(document);
  ASSERT_NE(view, nullptr);
  map = &view->GetMapWindow();
  ASSERT_NE(map->GetMapTransform(), nullptr);
  FTask* task = document->GetCurrentTask();
  ASSERT_NE(task, nullptr);
  ASSERT_EQ(task->GetPointCount(), 3);

  Command(kCmdInspect);
  ASSERT_EQ(document->GetToolManager()->GetToolKind(), FToolManager::kToolInspect) << "View > Inspect chose the tool";

  // Another layer active: the click is that layer's (the Waypoints layer inspects DUN as a
  // waypoint), and the task is not inspected. The pilot closes that window.
  document->SetActiveLayer(document->GetDefaultLayer());
  ASSERT_FALSE(document->IsActiveLayer(FTaskLayer::kLayerId));
  ClickTurnPoint(*task, 1);
  EXPECT_EQ(OpenInspector(), nullptr) << "the Task layer is not the active layer";
  if (CWnd* other = OpenInspectWindow()) {
    other->SendMessage(WM_COMMAND, IDCANCEL, 0);
    Run(100);
  }
  ASSERT_EQ(OpenInspectWindow(), nullptr);

  document->SetActiveLayer(FTaskLayer::kLayerId);
  // Off every leg (the map's top left corner) there is nothing to inspect: no window opens.
  Pointer(WM_MOUSEMOVE, 0, FPoint(2, 2));
  Pointer(WM_LBUTTONDOWN, MK_LBUTTON, FPoint(2, 2));
  Pointer(WM_LBUTTONUP, 0, FPoint(2, 2));
  EXPECT_EQ(OpenInspectWindow(), nullptr) << "a click off the task's legs";
  ClickTurnPoint(*task, 1);
  FTaskInspectDialog* inspector = OpenInspector();
  ASSERT_NE(inspector, nullptr) << "the click on DUN opened Inspect Task";
  EXPECT_TRUE(::IsWindowVisible(inspector->m_hWnd));
  ASSERT_NE(inspector->GetEntry(), nullptr);
  EXPECT_EQ(inspector->GetEntry(), task->GetEntry(1)) << "it shows the clicked point";
  char title[128] = {};
  ::GetWindowText(inspector->m_hWnd, title, sizeof title);
  EXPECT_STREQ(title, "LAS-DUN") << "its title is the leg ending at the point";
  SavePng(inspector->m_hWnd, "task_inspect.png");
  SavePng(AfxGetMainWnd()->m_hWnd, "task_inspect_map.png");
  // Tall enough for its row: the list and the buttons lie wholly inside the client area.
  RECT client{};
  ::GetClientRect(inspector->m_hWnd, &client);
  for (int id : {FTableDialog::kListItem, FTaskInspectDialog::kBriefing, IDCANCEL}) {
    RECT item{};
    ::GetWindowRect(::GetDlgItem(inspector->m_hWnd, id), &item);
    ::MapWindowPoints(nullptr, inspector->m_hWnd, reinterpret_cast<POINT*>(&item), 2);
    EXPECT_GT(item.left, client.left) << id;
    EXPECT_GT(item.top, client.top) << id;
    EXPECT_LT(item.right, client.right) << id;
    EXPECT_LT(item.bottom, client.bottom) << id;
  }

  // A click on the next point shows that point in the same window.
  ClickTurnPoint(*task, 2);
  EXPECT_EQ(OpenInspector(), inspector);
  EXPECT_EQ(inspector->GetEntry(), task->GetEntry(2));
  ::GetWindowText(inspector->m_hWnd, title, sizeof title);
  EXPECT_STREQ(title, "DUN-NYM");
}

}  // namespace
