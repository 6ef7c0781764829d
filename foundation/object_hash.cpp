/*
 * Insert and Lookup turn the key into the pointer map's key type, and DeleteAll walks the entries
 * with the cursor, deleting the objects while the map stays unchanged and emptying it only
 * afterwards.
 */
#include "foundation/object_hash.h"

#include "foundation/reporting.h"

FObjectHash::~FObjectHash() { DeleteAll(); }

void FObjectHash::Insert(DWORD_PTR key, FObject* object) {
  if (!object) return;
  if (key == 0) {
    ReportLogic("ObjHash:Insrt:E001", CString());
    return;
  }
  SetAt(reinterpret_cast<void*>(key), object);
}

FObject* FObjectHash::Lookup(DWORD_PTR key) const {
  void* value = nullptr;
  if (key == 0 || !CMapPtrToPtr::Lookup(reinterpret_cast<void*>(key), value)) return nullptr;
  // Valid because Insert stores the pointer as an FObject*; storing another pointer type directly
  // would break this cast.
  return static_cast<FObject*>(value);
}

void FObjectHash::DeleteAll() {
  FObjectHashCursor cursor(this);
  while (cursor.Next()) delete cursor.GetObject();
  RemoveAll();
}

BOOL FObjectHashCursor::Next() {
  return StepMapWalk(hash_, state_, position_, key_, value_, static_cast<void*>(nullptr), static_cast<void*>(nullptr));
}

void FObjectHashCursor::Reset() {
  state_ = FWalkState::kNotStarted;
  position_ = nullptr;
  key_ = nullptr;
  value_ = nullptr;
}
