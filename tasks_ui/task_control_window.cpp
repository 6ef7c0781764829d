/*
 * Sets up the preview map that stands in for a dialog item. Create builds a vertex task for the
 * edited point, lays a map window over the item and gives it a task layer that draws this vertex
 * task. SetZone and TakeZone then swap the zone on show, telling the layers through
 * kHintPreviewZone each time ownership moves.
 */
#include "tasks_ui/task_control_window.h"

#include <new>

#include "foundation/reporting.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/update_hints.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks_ui/string_ids.h"
#include "tasks_ui/task_layer.h"
#include "ui/dialog.h"

namespace {

CString WindowName() { return StrJoin(StrLoad(kIdsIgcRecordTask), StrLoad(kIdsControlWord)); }

}  // namespace

FTaskControlWindow::FTaskControlWindow() : ROroWindow(WindowName(), nullptr, kWindowKind) {}

FTaskControlWindow::~FTaskControlWindow() {
  // The layers go before the task and the zone they show.
  GetLayers().RemoveAll();
}

BOOL FTaskControlWindow::Create(FDialog* dialog, int controlId, const FTask* task, int index) {
  vertexTask_.reset(new (std::nothrow) FVertexTask(task, index));
  if (!vertexTask_) {
    ReportMemory("TskCtrlWnd:Crte:E001A", StrJoin(StrDescribeTask(task), StrTraceInt(index)));
    return 0;
  }
  if (vertexTask_->GetPointCount() < 2) {
    ReportLogic("TskCtrlWnd:Crte:E001B", StrJoin(StrDescribeTask(task), StrTraceInt(index)));
    return 0;
  }
  if (!dialog) return 0;
  const FRect place = dialog->GetItemRect(controlId);
  if (CWnd* item = dialog->GetDlgItem(controlId)) item->ShowWindow(SW_HIDE);
  if (!CreateMapWindow(place, dialog, 0, 0)) return 0;
  auto* layer = new (std::nothrow) FTaskLayer(this, vertexTask_.get(), FTaskLayer::kDrawPoints);
  if (layer) AddLayer(layer);
  NotifyLayers(kHintBuildLayer, nullptr, FALSE);
  const int last = task ? task->GetPointCount() - 1 : 0;
  // The start is tested first, so a one-point task gets its size. In a three-point task last is 2:
  // index 1 gets 20000, a square 40 km a side, and index 2 gets 4000.
  const double half = index == 0 ? 10000 : index == last ? 4000 : 20000;
  const FGridPoint centre = task ? task->GetGridPoint(index) : FGridPoint();
  if (!centre.IsUndefined()) {
    // Grid y grows northwards, so the first corner is the north-west one.
    SetInitialRect(FGridRect(FGridPoint(centre.GetX() - half, centre.GetY() + half),
                             FGridPoint(centre.GetX() + half, centre.GetY() - half)),
                   TRUE, FALSE);
  }
  return 1;
}

void FTaskControlWindow::SetZone(std::unique_ptr<FTaskControl> zone) {
  // The old zone goes once the layer shows the new one.
  std::unique_ptr<FTaskControl> old = std::move(zone_);
  zone_ = std::move(zone);
  NotifyLayers(kHintPreviewZone, zone_.get(), TRUE);
}

std::unique_ptr<FTaskControl> FTaskControlWindow::TakeZone() {
  // The layers drop the zone first, because the caller may delete it as soon as it has it.
  NotifyLayers(kHintPreviewZone, nullptr, FALSE);
  return std::move(zone_);
}
