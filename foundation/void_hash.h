#pragma once
// FVoidHash: non-zero keys (ids or pointers, pointer-sized) to pointers or numbers, never
// deleted; FPointerHash holds objects only. A zero key is refused and reported. An id is keyed
// by its 32-bit word (IdKey), so -1 and 0xFFFFFFFF are one key. Walks follow insertion order
// (insertion order).
#include "foundation/item.h"
#include "platform/core/collections.h"

class FVoidHash : public CMapPtrToPtr {
 public:
  FVoidHash();
  ~FVoidHash() override = default;

  static DWORD_PTR IdKey(LONG id) { return static_cast<DWORD>(id); }

  virtual CString GetDisplayName() const { return item_.GetDisplayName(); }

  // The address of the stored slot; null (and a logic error) for a zero key.
  void** Insert(DWORD_PTR key, void* value);
  void** SetValue(DWORD_PTR key, void* value) { return Insert(key, value); }
  // The stored value; null for key 0 or an absent key.
  void* Lookup(DWORD_PTR key) const;
  void* Find(DWORD_PTR key) const { return Lookup(key); }
  void* GetValue(DWORD_PTR key) const { return Lookup(key); }
  BOOL Contains(DWORD_PTR key) const { return Lookup(key) != nullptr; }
  // 0 for key 0, -1 for an absent key, else the value (where 0 is a valid value).
  INT_PTR LookupValue(DWORD_PTR key) const;
  // Counts per key: adds delta to the stored count; a count of 0 or below removes the key.
  void AddToCount(DWORD_PTR key, INT_PTR delta);
  BOOL RemoveKey(DWORD_PTR key) { return CMapPtrToPtr::RemoveKey(AsPointer(key)); }
  void RemoveAll() { CMapPtrToPtr::RemoveAll(); }

  FItem& GetItem() { return item_; }

  static void* AsPointer(DWORD_PTR key) { return reinterpret_cast<void*>(key); }

 protected:
  FItem item_;
};

class FPointerHash : public FVoidHash {
 public:
  FPointerHash();

  // A null object is ignored (null); a zero key is a logic error.
  void** Insert(DWORD_PTR key, FObject* object);
  FObject* Lookup(DWORD_PTR key) const { return static_cast<FObject*>(FVoidHash::Lookup(key)); }
};
