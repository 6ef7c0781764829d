#pragma once
// FMergeIndexes: what the airspace keeps while a merge (a NOTAM bulletin) adds entity after
// entity, each replacing the root of its name as ever: the roots by name, by where their labels
// lie and by their node of the list, so neither the name lookup, the label placement nor the
// replacement walks every root.
#include <set>
#include <unordered_map>

#include "airspace/label_grid.h"
#include "airspace/root_names.h"
#include "platform/core/object.h"

class FMergeIndexes {
 public:
  // From the roots as they stand; the list outlives the indexes.
  explicit FMergeIndexes(const FEntityOblist& entities);

  FDrawingEntity* Find(const CString& name) const { return names_.Find(name); }
  // The node of the list the root stands at; null for one not held.
  POSITION PositionOf(const FDrawingEntity* root) const;
  // The entity has taken the old one's place (null: it was appended at the tail).
  void Replace(FDrawingEntity* old, FDrawingEntity* entity);
  void Forget(const std::set<const void*>& gone);
  bool HasLabelNear(const FGridPoint& point, double distance) const { return labels_.HasLabelNear(point, distance); }
  // Whether the airspace's indexes were made again since the merge began.
  bool IndexesRebuilt() const { return rebuilt_; }
  void MarkIndexesRebuilt() { rebuilt_ = true; }

 private:
  const FEntityOblist& entities_;
  FRootNames names_;
  FLabelGrid labels_;
  std::unordered_map<const FDrawingEntity*, POSITION> positions_;
  bool rebuilt_ = false;
};
