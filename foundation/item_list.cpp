#include "foundation/item_list.h"

FItem* FItemList::AddItem(LONG id, const CString& name, BOOL unique) {
  FItem wanted(id, name);
  if (unique) {
    for (POSITION pos = GetHeadPosition(); pos;) {
      auto* held = static_cast<FItem*>(ElementAt(GetNext(pos)));
      if (held && held->IsEqual(wanted)) return nullptr;
    }
  }
  auto* item = new FItem(wanted);
  if (!Add(item)) {
    delete item;
    return nullptr;
  }
  return item;
}
