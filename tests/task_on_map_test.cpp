// A task built on the map as a pilot builds it: a waypoint file of the first chart, Task > New,
// then a click near each of three waypoints on the main map; the Task dialog shows while the
// points go in, and OK keeps a three-point task whose legs join the clicked waypoints.
// The fixture stages the checkout's data/ (SKORVELAN_SOURCE_DIR).
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "geo/geo_point.h"
#include "messages/update_hints.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/win/pointer.h"
#include "shell/master_view.h"
#include "shell/master_window.h"
#include "tasks_ui/new_task_dialog.h"
#include "tasks/task.h"
#include "tests/running_program.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints/waypoint_merge.h"
#include "waypoints_ui/waypoint_merge_windows.h"
#include "waypoints/waypoints.h"

namespace {

// Three sites of the first chart, as a CUP file gives them.
constexpr const char* kSites =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
    "\"Lasham\",\"LAS\",UK,5111.250N,00101.950W,188.0m,5,090,1200.0m,\"131.030\",\"Gliding centre\"\r\n"
    "\"Dunstable\",\"DUN\",UK,5152.000N,00032.900W,152.0m,5,060,900.0m,\"\",\"\"\r\n"
    "\"Nympsfield\",\"NYM\",UK,5142.810N,00217.028W,213.0m,5,040,800.0m,\"\",\"\"\r\n";

class TaskOnMap : public running_program::ClockedProgram {
 protected:
  void Pointer(UINT message, WPARAM keys, const FPoint& at) {
    ::PostMessage(map->m_hWnd, message, keys, MAKELPARAM(at.x, at.y));
    Run(100);
  }
  // A click a few pixels off the waypoint's place, over its symbol.
  void ClickNear(const FWaypoint& waypoint) {
    const FPoint at = map->GetMapTransform()->GridToPixel(waypoint.GetGridPoint());
    const FPoint near(at.x + 2, at.y + 1);
    Pointer(WM_MOUSEMOVE, 0, near);
    Pointer(WM_LBUTTONDOWN, MK_LBUTTON, near);
    Pointer(WM_LBUTTONUP, 0, near);
  }

  FMasterWindow* map = nullptr;
};

}  // namespace

TEST_F(TaskOnMap, ThreeClicksNearWaypointsBuildAThreePointTask) {
  FSkorvelanDoc* document = StartProgram();
  ASSERT_NE(document, nullptr);
  FMasterView* view = FindView<FMasterView>(document);
  ASSERT_NE(view, nullptr);
  map = &view->GetMapWindow();
  ASSERT_NE(map->GetMapTransform(), nullptr);

  platform::testing::ChooseFiles({programFolder.File("pilot.wpt")});
  Command(kCmdNewWaypointFile);
  FWaypoints* table = document->GetChartWaypoints();
  ASSERT_NE(table, nullptr);
  const std::string sites = programFolder.File("sites.cup");
  std::ofstream(sites, std::ios::binary) << kSites;
  FWaypointMerge(sites.c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows()).Merge(table, FWaypointMergeSettings());
  document->UpdateAllViews(nullptr, kHintWaypointsChanged);
  Run(200);

  const char* labels[] = {"LAS", "DUN", "NYM"};
  FWaypoint clicked[3];
  const FRect& pixels = map->GetMapTransform()->GetPixelRect();
  for (int i = 0; i < 3; ++i) {
    clicked[i] = table->GetWaypointByLabel(labels[i]);
    ASSERT_FALSE(clicked[i].IsUndefined()) << labels[i];
    const FPoint at = map->GetMapTransform()->GridToPixel(clicked[i].GetGridPoint());
    ASSERT_TRUE(at.x > pixels.left + 2 && at.x < pixels.right - 2 && at.y > pixels.top + 2 && at.y < pixels.bottom - 2)
        << labels[i] << " lies in the map's view";
  }

  Command(kCmdTaskNew);
  FNewTaskDialog* dialog = FNewTaskDialog::FindOpen();
  ASSERT_NE(dialog, nullptr) << "Task > New opened the Task dialog";
  EXPECT_TRUE(::IsWindowVisible(dialog->m_hWnd)) << "and it shows";

  for (int i = 0; i < 3; ++i) {
    ClickNear(clicked[i]);
    const FTask* task = document->GetCurrentTask();
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(task->GetPointCount(), i + 1) << "after the click near " << labels[i];
  }
  SavePng(app_->m_pMainWnd->m_hWnd, "task_on_map.png");

  ::SendMessage(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  Serve();
  EXPECT_EQ(FNewTaskDialog::FindOpen(), nullptr) << "OK ended the task definition";
  const FTask* task = document->GetCurrentTask();
  ASSERT_NE(task, nullptr);
  ASSERT_EQ(task->GetPointCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(task->GetPointLabel(i).str(), labels[i]) << "point " << i;
  // Each leg, from the point before, is as long as the great-circle distance between the sites.
  for (int leg = 1; leg < 3; ++leg) {
    const double metres = clicked[leg - 1].GetGeoPoint().DistanceTo(clicked[leg].GetGeoPoint());
    ASSERT_GT(metres, 50000);
    EXPECT_NEAR(task->GetLegLength(leg), metres, metres * 0.01) << "leg " << leg;
  }
}
