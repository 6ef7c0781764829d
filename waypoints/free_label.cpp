// A label for a waypoint whose source gave none.
#include "waypoints/free_label.h"

#include <string>
#include <vector>

#include "geo/waypoint.h"
#include "messages/str_edit.h"
#include "waypoints/label_index.h"
#include "waypoints/waypoints.h"

CString LabelTry(const CString& trimmedName, int n) {
  if (n < 2) return StrLeft(trimmedName, FWaypoint::kLabelLength);
  const std::string suffix = std::to_string(n);
  return StrTrimmed(StrLeft(trimmedName, FWaypoint::kLabelLength - static_cast<int>(suffix.size()))) + CString(suffix);
}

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
  CString label = LabelTry(text, 1);
  for (int n = 2; !label.IsEmpty() && !isFree(label); ++n) label = LabelTry(text, n);
  return label;
}

CString FWaypoints::FreeLabelFor(const CString& name) {
  if (!labelIndex_) labelIndex_ = std::make_unique<FWaypointLabelIndex>(*this);
  return labelIndex_->FreeLabelFor(name);
}
