// A label for a waypoint whose source gave none.
#include <string>
#include <vector>

#include "map/waypoint.h"
#include "messages/str_edit.h"
#include "waypoints/waypoints.h"

CString FreeLabelAmong(FWaypoints* table, const std::vector<FWaypoint>& others, const CString& name) {
  const auto isFree = [table, &others, &name](const CString& label) {
    // The waypoint of the same name is the one the label stands for: a merge replaces it, a task
    // goes through it again.
    if (table) {
      const FWaypoint holder = table->FindByLabel(label);
      if (!holder.IsUndefined() && holder.GetName() != name) return false;
    }
    for (const FWaypoint& other : others)
      if (other.GetLabel().CompareNoCase(label) == 0 && other.GetName() != name) return false;
    return true;
  };
  const CString text = StrTrimmed(name);
  CString label = StrLeft(text, FWaypoint::kLabelLength);
  for (int n = 2; !label.IsEmpty() && !isFree(label); ++n) {
    const std::string suffix = std::to_string(n);
    label = StrTrimmed(StrLeft(text, FWaypoint::kLabelLength - static_cast<int>(suffix.size()))) + CString(suffix);
  }
  return label;
}

CString FWaypoints::FreeLabelFor(const CString& name) { return FreeLabelAmong(this, {}, name); }
