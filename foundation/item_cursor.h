#pragma once
// FItemCursor: a cursor over an item list that hands out items.
#include "foundation/item.h"
#include "foundation/item_list.h"
#include "foundation/list_cursor.h"

class FItemCursor : public FConstantCursor {
 public:
  explicit FItemCursor(FItemList* list) : FConstantCursor(list) {}

  FItem* GetCurrent() const { return static_cast<FItem*>(FConstantCursor::GetCurrent()); }
};
