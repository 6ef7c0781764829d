// The chart's temporary waypoints: points in use that the waypoint file does not hold, kept in
// memory until the document closes its contents.
#include "tasks/task.h"
#include "waypoints/waypoints.h"

void FWaypoints::AddTaskTemporaries(const FTask& task) {
  for (int i = 0; i < task.GetPointCount(); ++i) {
    const FWaypoint waypoint = task.GetWaypoint(i);
    const CString& name = waypoint.GetName();
    if (name.IsEmpty()) continue;
    CTableCursor finder(this, 0);
    if (finder.FindKey(name, -1, TRUE)) continue;
    bool held = false;
    for (int k = 0; k < temporary_.GetCount() && !held; ++k) held = temporary_.GetWaypointAt(k)->GetName() == name;
    if (!held) temporary_.AddTail(new FWaypoint(waypoint));
  }
}
