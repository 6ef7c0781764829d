// String lists made from item and number lists.
#include "foundation/digit_picture.h"
#include "foundation/dword_list.h"
#include "foundation/item_cursor.h"
#include "foundation/string_list.h"
#include "messages/str_search.h"

FStringList FStringList::OfNames(const FItemList& items, LONG id) {
  FStringList names;
  // The cursor only reads the list.
  FItemCursor cursor(const_cast<FItemList*>(&items));
  while (cursor.Next()) {
    const FItem* item = cursor.GetCurrent();
    // -1 stands for all items, so items whose own id is -1 cannot be picked out alone.
    if (id == -1 || item->GetId() == id) names.AddTail(item->GetName());
  }
  return names;
}

FStringList FStringList::OfNumbers(const FDWORDList& values) {
  FStringList numbers;
  FConstantCursor cursor(const_cast<FDWORDList*>(&values));
  while (cursor.Next()) numbers.AddUnsigned(FDWORDList::FromElement(cursor.GetCurrent()));
  return numbers;
}

FStringList FStringList::OfItemNames(const FItemList* items) { return items ? OfNames(*items, -1) : FStringList(); }


// Looks up each entry in turn, using id as the working variable. With entries «x», «Ab» and only
// an item Ab of id 7, the first look-up gives 0, the second 7, and the answer is index 1. An item
// found with id 0 counts as not found.
int FStringList::FindItemId(const FItemList& items, LONG& id, BOOL exactCase) const {
  int index = 0;
  for (POSITION pos = GetHeadPosition(); pos; ++index) {
    id = items.FindIdByName(GetNext(pos), exactCase);
    if (id != 0) return index;
  }
  // An empty list never enters the loop, so id is set here as well.
  id = 0;
  return -1;
}

int FStringList::FindItemIdIn(const FItemList* items, LONG& id, BOOL exactCase) const {
  if (items) return FindItemId(*items, id, exactCase);
  id = 0;
  return -1;
}
