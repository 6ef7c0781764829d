#include "foundation/item_list.h"

#include "messages/str_prefix.h"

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

FItem* FItemList::FindByPrefix(const CString& text, bool caseSensitive, const CString& followers) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* item = static_cast<FItem*>(ElementAt(GetNext(pos)));
    if (item && StrStartsWith(text, item->GetNameRef(), caseSensitive, followers)) return item;
  }
  return nullptr;
}

LONG FItemList::FindIdByPrefix(const CString& text, bool caseSensitive, const CString& followers) const {
  const FItem* item = FindByPrefix(text, caseSensitive, followers);
  return item ? item->GetId() : 0;
}
