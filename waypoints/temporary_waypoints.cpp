// The chart's temporary waypoints: points in use that the waypoint file does not hold, kept in
// memory until the document closes its contents.
#include <set>
#include <string>

#include "messages/report_sink.h"
#include "messages/str_edit.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoints.h"

namespace {

constexpr int kTemporaryNumbers = 999;
// Projection id 1: the active document's own.
constexpr WORD kActiveProjection = 1;

// Walked by position: the list is linked, and reaching an element by its index walks to it.
template <class Visit>
void ForEachTemporary(const FWaypointList& list, Visit visit) {
  for (POSITION at = list.GetHeadPosition(); at;)
    if (const auto* held = static_cast<const FWaypoint*>(FPointerList::ElementAt(list.GetNext(at)))) visit(*held);
}

BOOL HoldsTemporary(const FWaypointList& list, const CString& name, const CString& label) {
  BOOL holds = FALSE;
  ForEachTemporary(list, [&](const FWaypoint& held) {
    if ((!name.IsEmpty() && held.GetName() == name) || (!label.IsEmpty() && held.GetLabel() == label)) holds = TRUE;
  });
  return holds;
}

}  // namespace

FWaypoint FWaypoints::GenerateTemporary(const FGridPoint& point, FReportSink& sink) {
  // The temporaries' names and labels, gathered once: the numbers are tried from the first.
  std::set<std::string> takenNames, takenLabels;
  ForEachTemporary(temporary_, [&](const FWaypoint& held) {
    takenNames.insert(std::string(held.GetName()));
    takenLabels.insert(std::string(held.GetLabel()));
  });
  for (int i = 1; i <= kTemporaryNumbers; ++i) {
    const CString name = StrNumberedName("Waypoint000", i);
    const CString label = StrNumberedName("W000", i);
    if (takenNames.count(std::string(name)) || takenLabels.count(std::string(label)) ||
        !FindByName(name, -1, TRUE).IsUndefined() || FindLabel(label))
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
