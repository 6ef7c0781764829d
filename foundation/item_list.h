#pragma once
// FItemList: the owning list of (id, name) items, the vocabulary of codes and names that
// nearly every subsystem keeps. Lookups answer null, 0, -1 or an empty text rather than fail.
//
// Case flags: exactCase set compares names exactly, clear ignores case. Ids are compared
// signed except by GetMaxId, which compares them unsigned. Where an id packs two 16-bit
// values, the high half is the second value and the low half the first.
#include "foundation/pointer_list.h"

class FBinaryFile;
class FStringList;

class FItemList : public FObjectList {
 public:
  FItemList();
  // Copies of the other's items, its name when this one has none, and its current id.
  FItemList(const FItemList& other);
  FItemList& operator=(const FItemList& other) {
    CopyFrom(other);
    return *this;
  }
  ~FItemList() override = default;

  // The bytes every item takes in a block buffer, with nothing for a count.
  virtual int GetItemsBufferLength() const;

  // Adding and copying.
  // A new item (id, name) at the tail; with unique set, nothing when an equal item is held.
  FItem* AddItem(LONG id, const CString& name, BOOL unique);
  // The id is high in the upper 16 bits and low's lower 16 bits.
  FItem* AddPackedItem(WORD low, WORD high, const CString& name);
  FItem* AddCopyOf(const FItem& item) { return AddItem(item.GetId(), item.GetNameRef(), FALSE); }
  void AddCopiesOf(const FItemList& other);
  FItem* PrependCopy(const FItem& item);
  // Copies of the other's items in front of this list's, in the other's order.
  void PrependCopiesOf(const FItemList& other);
  void CopyFrom(const FItemList& other);
  // The first item of the name gets the id; a new item when there is none.
  void SetIdByName(const CString& name, LONG id, BOOL exactCase);
  void RenameItem(const CString& oldName, const CString& newName);
  // Counts occurrences by name: adds the amount to the id of the first item of the name
  // (a new item of id 0 when there is none) and returns the new id; 0 for an empty name.
  LONG BumpData(const CString& name, LONG amount);

  // Lookups by id.
  FItem* FindById(LONG id) const;
  int IndexOfId(LONG id) const;
  BOOL ContainsId(LONG id) const { return IndexOfId(id) >= 0; }
  int CountId(LONG id) const;
  FItem* GetItemAt(int index) const { return static_cast<FItem*>(GetAtOrNull(index)); }
  LONG GetIdAt(int index) const;
  // The item's id becomes the larger of itself and the value.
  FItem* RaiseIdAt(int index, LONG value);
  LONG GetMaxId() const;  // compared unsigned; 0 when empty
  CString GetNameById(LONG id) const;
  FItem GetItemById(LONG id, const FItem& fallback) const;
  // "12 - name" (decimal) or "x0000000C - name"; "<unknown>" in place of a missing name.
  CString DescribeId(LONG id, BOOL decimal) const;

  // Lookups by name.
  FItem* FindByName(const CString& name, BOOL exactCase) const;
  int IndexOfName(const CString& name, BOOL exactCase) const;
  BOOL ContainsName(const CString& name, BOOL exactCase) const;
  BOOL ContainsAllNames(const FStringList& names, BOOL exactCase) const;
  LONG FindIdByName(const CString& name, BOOL exactCase) const;  // 0 when none
  BOOL DeleteByName(const CString& name, BOOL exactCase);
  // The first item, in list order, whose name begins the text (StrStartsWith with the case
  // flag and the follower set); null when none.
  FItem* FindByPrefix(const CString& text, bool caseSensitive, const CString& followers) const;
  // Its id; 0 when none.
  LONG FindIdByPrefix(const CString& text, bool caseSensitive, const CString& followers) const;
  LONG FindIdByLeadingName(const CString& text, BOOL exactCase, CString followers) const {
    return FindIdByPrefix(text, exactCase != FALSE, followers);
  }
  BOOL HoldsEqualItem(const FItem& item) const;

  // The current item.
  LONG GetCurrentId() const;
  // The next item becomes current (the first when none is, and again after the last); the
  // new current id, 0 for an empty list.
  LONG SelectNext();
  // The previous item (the last when none is current or the first is).
  LONG SelectPrevious();
  // Steps until an item of the id is current, the walk is back where it began, or the next
  // item has id 0; whether the current item then has the id.
  BOOL SelectId(LONG id);
  // A copy of the first item (an empty item for an empty list); the first item goes.
  FItem PopHeadItem();

  // Each item's CSV text, joined by single blanks.
  CString GetItemsText() const;
  // Always an empty text, whatever the list holds: the DIB's format text relies on it to add
  // no compression name.
  CString LookUpName(LONG id, int flag) const;

  // The list as one block of a block file whose header is at position: the old header, the
  // header item and the items go at the end of the file and the header then points there.
  BOOL WriteBlock(FBinaryFile* file, LONG position, const FItem& headerItem);

 protected:
  FItem* FindItem(const CString& name, BOOL exactCase, int* index) const;
  FItem* FindItem(LONG id, int* index) const;
};
