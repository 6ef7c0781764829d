/*
 * Adapts a pointer-to-pointer map to pointer-sized numeric keys, whose values are pointers or
 * counts held in the pointer itself. Insert refuses key 0, and FPointerHash::Insert also turns
 * away null objects before handing over to it.
 */
#include "foundation/void_hash.h"

#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "foundation/string_ids.h"

FVoidHash::FVoidHash() : CMapPtrToPtr(10), item_(0, StrLoad(kIdsVoidHash)) {}

void** FVoidHash::Insert(DWORD_PTR key, void* value) {
  if (key == 0) {
    ReportLogic("VoidHash:Insrt:E001", StrJoin(StrTracePointer(nullptr), StrTracePointer(value)));
    return nullptr;
  }
  // The index operator adds an absent key, so one path serves both new entries and overwriting.
  void*& slot = (*this)[AsPointer(key)];
  slot = value;
  return &slot;
}

void* FVoidHash::Lookup(DWORD_PTR key) const {
  void* value = nullptr;
  if (key == 0 || !CMapPtrToPtr::Lookup(AsPointer(key), value)) return nullptr;
  return value;
}

INT_PTR FVoidHash::LookupValue(DWORD_PTR key) const {
  if (key == 0) return 0;
  void* value = nullptr;
  return CMapPtrToPtr::Lookup(AsPointer(key), value) ? reinterpret_cast<INT_PTR>(value) : -1;
}

void FVoidHash::AddToCount(DWORD_PTR key, INT_PTR delta) {
  void* stored = nullptr;
  // An absent key counts from 0: a delta of 2 stores 2, and a later delta of -2 brings the count
  // to 0 and removes the entry.
  CMapPtrToPtr::Lookup(AsPointer(key), stored);
  const INT_PTR count = reinterpret_cast<INT_PTR>(stored) + delta;
  if (count <= 0) {
    RemoveKey(key);
  } else {
    Insert(key, reinterpret_cast<void*>(count));
  }
}

FPointerHash::FPointerHash() { item_.SetName(StrLoad(kIdsPointerHash)); }

void** FPointerHash::Insert(DWORD_PTR key, FObject* object) {
  if (!object) return nullptr;
  if (key == 0) {
    // The hash as its entry count in angle brackets.
    const CString hash = StrAngleBracket(StrTraceInt(static_cast<int>(GetCount())), CString());
    ReportLogic("PtrHash:Insrt1:E001", StrJoin(hash, StrDescribeObject(object)));
    return nullptr;
  }
  return FVoidHash::Insert(key, object);
}
