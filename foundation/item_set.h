#pragma once
// FItemSet: a named item that holds a list of items with an index by id and one by name, and
// a default id for names it does not know (the map document keeps its layers in one).
//
// Ids and names may repeat: a later item takes over the index entry while the list keeps
// both. An id of 0 never enters the id index (the hash reports it), so such an item is found
// by name only.
#include "foundation/item_list.h"
#include "foundation/pointer_map.h"
#include "foundation/void_hash.h"

class FItemSet : public FItem {
 public:
  FItemSet(LONG id, const CString& name, LONG defaultId) : FItem(id, name), defaultId_(defaultId) {}
  FItemSet(const FItemSet&) = delete;
  FItemSet& operator=(const FItemSet&) = delete;
  ~FItemSet() override = default;

  // A new item at the tail of the list and in both indexes; an empty name is a logic error.
  FItem* Add(LONG id, const CString& name);
  // The same for an existing item, which the set then owns; ignored for null, and a refused
  // item stays the caller's.
  FItem* AddItem(FItem* item);
  FItem* FindById(LONG id) const;
  FItem* FindByName(const CString& name) const;
  // The default id for an empty or unknown name.
  LONG GetIdByName(const CString& name) const;
  CString GetNameById(LONG id) const;  // empty when absent
  // The set's items become those of the list, which is left empty.
  void SetItems(FItemList& list);
  // The other set's id, name, default id and items; the other is left a shell.
  void TakeOver(FItemSet& other);

  LONG GetDefaultId() const { return defaultId_; }
  const FItemList& GetItems() const { return items_; }

  // One trace line with the sizes of the indexes and the default id, then the items.
  CString Dump(const CString& detail) override;
  virtual void WriteItemsReport(UINT captionId, int width) { items_.WriteReport(captionId, width, nullptr); }

 private:
  void Index(FItem* item);

  FItemList items_;
  FPointerHash idIndex_;
  FPointerMap nameIndex_;
  LONG defaultId_;
};
