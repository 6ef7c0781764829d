// A label for a waypoint whose source gave none.
#include <string>

#include "messages/str_edit.h"
#include "waypoints/waypoint.h"
#include "waypoints/waypoints.h"

CString FWaypoints::FreeLabelFor(const CString& name) {
  const auto isFree = [this, &name](const CString& label) {
    const FWaypoint holder = FindByLabel(label);
    // The record of the same name is the one a merge replaces: its label stays.
    return holder.IsUndefined() || holder.GetName() == name;
  };
  CString label = StrLeft(name, FWaypoint::kLabelLength);
  for (int n = 2; !label.IsEmpty() && !isFree(label); ++n) {
    const std::string suffix = std::to_string(n);
    label = StrLeft(name, FWaypoint::kLabelLength - static_cast<int>(suffix.size())) + CString(suffix);
  }
  return label;
}
