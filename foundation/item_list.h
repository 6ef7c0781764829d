#pragma once
// FItemList: the owning list of (id, name) items.
#include "foundation/pointer_list.h"

class FItemList : public FObjectList {
 public:
  FItemList() = default;

  // A new item (id, name) at the tail; with unique set, nothing when an equal item is held.
  FItem* AddItem(LONG id, const CString& name, BOOL unique);
  FItem* GetItemAt(int index) const { return static_cast<FItem*>(GetAtOrNull(index)); }
};
