#pragma once
// FMergeIndexes: what the airspace keeps while a merge (a NOTAM bulletin) adds entity after
// entity, each replacing the root of its name as ever: the roots by name and by where their
// labels lie, so neither the name lookup nor the label placement walks every root.
#include <set>

#include "airspace/label_grid.h"
#include "airspace/root_names.h"

class FMergeIndexes {
 public:
  // From the roots as they stand; the list outlives the indexes.
  explicit FMergeIndexes(const FEntityOblist& entities);

  FDrawingEntity* Find(const CString& name) const { return names_.Find(name); }
  // The entity has taken the old one's place (null: it was appended).
  void Replace(FDrawingEntity* old, FDrawingEntity* entity);
  void Forget(const std::set<const void*>& gone);
  bool HasLabelNear(const FGridPoint& point, double distance) const { return labels_.HasLabelNear(point, distance); }
  // Whether the airspace's indexes were made again since the merge began.
  bool IndexesRebuilt() const { return rebuilt_; }
  void MarkIndexesRebuilt() { rebuilt_ = true; }

 private:
  FRootNames names_;
  FLabelGrid labels_;
  bool rebuilt_ = false;
};
