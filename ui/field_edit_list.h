#pragma once
// FFieldEditList: the edits of a tab page that are bound to field names, not owned (the page
// owns its control wrappers).
#include "foundation/void_list.h"

class FStringMap;

class FFieldEditList : public FMFCList {
 public:
  FFieldEditList() = default;
  // Every field edit loads from, or saves into, the map.
  void LoadAll(const FStringMap& map) const;
  void SaveAll(FStringMap& map) const;
};
