#pragma once
// FItemList: the owning list of (id, name) items.
#include "foundation/pointer_list.h"

class FItemList : public FObjectList {
 public:
  FItemList() = default;

  // A new item (id, name) at the tail; with unique set, nothing when an equal item is held.
  FItem* AddItem(LONG id, const CString& name, BOOL unique);
  FItem* GetItemAt(int index) const { return static_cast<FItem*>(GetAtOrNull(index)); }

  // The first item, in list order, whose name begins the text (StrStartsWith with the case
  // flag and the follower set); null when none.
  FItem* FindByPrefix(const CString& text, bool caseSensitive, const CString& followers) const;
  // Its id; 0 when none.
  LONG FindIdByPrefix(const CString& text, bool caseSensitive, const CString& followers) const;
};
