#pragma once
// FObjectArray: objects by index from 0, owned: a replaced element is handed back to the
// caller, DeleteAll and the destructor delete what is left. Indexes outside the array read as
// null instead of failing.
#include "platform/core/collections.h"

class FObject;

class FObjectArray : public CObArray {
 public:
  FObjectArray() = default;
  FObjectArray(const FObjectArray&) = delete;
  FObjectArray& operator=(const FObjectArray&) = delete;
  ~FObjectArray() override;

  CObject* GetAtOrNull(INT_PTR index) const;
  // Removes the last slot; its element, null when empty.
  CObject* PopLast();
  int IndexOf(const CObject* element) const;
  // Stores the element, growing the array with null slots to reach the index; returns the
  // element that was there. Nothing (null) for a negative index.
  CObject* Replace(INT_PTR index, CObject* element);
  // Replace, deleting the old element; a null element only when forced.
  void ReplaceAndDelete(INT_PTR index, CObject* element, BOOL force);
  // The element, leaving an empty slot.
  CObject* TakeAt(INT_PTR index) { return Replace(index, nullptr); }
  // Takes the other's element at the index (its slot left empty), gives it the owner, stores it
  // at the same index here and deletes what it replaced.
  CObject* MoveElementFrom(FObjectArray* other, INT_PTR index, FObject* owner);
  void MoveAllFrom(FObjectArray* other, FObject* owner);
  void DeleteAll();
};
