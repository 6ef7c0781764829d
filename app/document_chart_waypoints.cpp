// The chart's waypoints as the option dialogs below the shell ask for them (by name and through
// the waypoint browser) and as the waypoint folders ask for them.
#include <memory>

#include "app/skorvelan_doc.h"
#include "charts/flight_chart_manager.h"
#include "geo/waypoint.h"
#include "tasks/task.h"
#include "waypoints_ui/chart_waypoints.h"
#include "waypoints_ui/waypoint_browser.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

BOOL FSkorvelanDoc::FindChartWaypoint(const CString& name, CString* displayName) const {
  FWaypoints* waypoints = GetChartWaypoints();
  if (!waypoints) return FALSE;
  const std::unique_ptr<CWaypointRecord> record = waypoints->GetRecordByName(name, FALSE);
  if (!record) return FALSE;
  *displayName = record->GetWaypoint().GetDisplayName();
  return TRUE;
}

BOOL FSkorvelanDoc::BrowseChartWaypoints(CWnd* parent, CString* name, CString* displayName) const {
  const FWaypoint chosen = FWaypointBrowser(GetChartWaypoints(), parent).SelectWaypoint();
  if (chosen.IsUndefined()) return FALSE;
  *name = chosen.GetName();
  *displayName = chosen.GetDisplayName();
  return TRUE;
}

BOOL FSkorvelanDoc::NewWaypointFile(BOOL updateViews) {
  FChartWaypoints* part = FChartWaypoints::Of(GetChartManager());
  return part ? part->NewWaypointFile(updateViews) : 0;
}

BOOL FSkorvelanDoc::IsTaskWaypoint(const CString& label) const {
  const FTask* task = GetCurrentTask();
  return task && task->ContainsLabel(label);
}
