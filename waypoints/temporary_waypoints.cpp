// The chart's temporary waypoints: points in use that the waypoint file does not hold, kept in
// memory until the document closes its contents.
#include "messages/report_sink.h"
#include "messages/str_edit.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoints.h"

namespace {

constexpr int kTemporaryNumbers = 999;
// Projection id 1: the active document's own.
constexpr WORD kActiveProjection = 1;

BOOL HoldsTemporary(const FWaypointList& list, const CString& name, const CString& label) {
  for (int k = 0; k < list.GetCount(); ++k) {
    const FWaypoint* held = list.GetWaypointAt(k);
    if (held && ((!name.IsEmpty() && held->GetName() == name) || (!label.IsEmpty() && held->GetLabel() == label)))
      return TRUE;
  }
  return FALSE;
}

}  // namespace

FWaypoint FWaypoints::GenerateTemporary(const FGridPoint& point, FReportSink& sink) {
  for (int i = 1; i <= kTemporaryNumbers; ++i) {
    const CString name = StrNumberedName("Waypoint000", i);
    const CString label = StrNumberedName("W000", i);
    if (HoldsTemporary(temporary_, name, label) || !FindByName(name, -1, TRUE).IsUndefined() || FindLabel(label))
      continue;
    FWaypoint made(point, name, label, kActiveProjection);
    if (made.IsUndefined()) return FWaypoint();
    temporary_.AddTail(new FWaypoint(made));
    return made;
  }
  sink.Warn(kIdsNoTemporaryName);
  return FWaypoint();
}

BOOL FWaypoints::IsTemporary(const FWaypoint& waypoint) const {
  return HoldsTemporary(temporary_, CString(), waypoint.GetLabel());
}

void FWaypoints::AddTaskTemporaries(const std::vector<FWaypoint>& taskPoints) {
  for (const FWaypoint& waypoint : taskPoints) {
    const CString& name = waypoint.GetName();
    if (name.IsEmpty()) continue;
    CTableCursor finder(this, 0);
    if (finder.FindKey(name, -1, TRUE) || HoldsTemporary(temporary_, name, CString())) continue;
    temporary_.AddTail(new FWaypoint(waypoint));
  }
}
