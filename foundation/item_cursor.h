#pragma once
// FItemCursor: a cursor over an item list that hands out items and their ids and names.
#include "foundation/item.h"
#include "foundation/item_list.h"
#include "foundation/list_cursor.h"

class FItemCursor : public FConstantCursor {
 public:
  explicit FItemCursor(FItemList* list) : FConstantCursor(list) {}

  FItem* GetCurrent() const { return static_cast<FItem*>(FConstantCursor::GetCurrent()); }
  // 0, an empty name and an empty text past the end.
  LONG GetCurrentId() const { return GetCurrent() ? GetCurrent()->GetId() : 0; }
  CString GetCurrentName() const { return GetCurrent() ? GetCurrent()->GetName() : CString(); }
  CString GetCurrentIdText() const;  // the id by the picture "9999999990"
  // A new item of the current id and name, which the caller owns.
  FItem* CopyCurrentItem() const { return new FItem(GetCurrentId(), GetCurrentName()); }
};
