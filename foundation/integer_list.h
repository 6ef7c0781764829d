#pragma once
// FIntegerList: a list of signed 32-bit values kept in the element words of a pointer list
// (never deleted).
#include "foundation/pointer_list.h"

class FIntegerList : public FPointerList {
 public:
  FIntegerList() = default;
  FIntegerList(const FIntegerList& other) : FPointerList(other) {}
  FIntegerList& operator=(const FIntegerList& other) {
    FPointerList::operator=(other);
    return *this;
  }

  // Appends the value, 0 included.
  BOOL AddValue(LONG value) { return Add(ToElement(value), TRUE); }
  // The value at the index; 0 outside the list.
  LONG GetValueAt(int index) const { return FromElement(GetAtOrNull(index)); }

  static FObject* ToElement(LONG value) {
    return reinterpret_cast<FObject*>(static_cast<std::uintptr_t>(static_cast<DWORD>(value)));
  }
  static LONG FromElement(const FObject* element) {
    return static_cast<LONG>(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(element)));
  }
};
