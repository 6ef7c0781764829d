// String lists made from item lists.
#include "foundation/item_cursor.h"
#include "foundation/string_list.h"

FStringList FStringList::OfNames(const FItemList& items, LONG id) {
  FStringList names;
  // The cursor only reads the list.
  FItemCursor cursor(const_cast<FItemList*>(&items));
  while (cursor.Next()) {
    const FItem* item = cursor.GetCurrent();
    if (id == -1 || item->GetId() == id) names.AddTail(item->GetName());
  }
  return names;
}

FStringList FStringList::OfItemNames(const FItemList* items) { return items ? OfNames(*items, -1) : FStringList(); }
