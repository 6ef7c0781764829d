#pragma once
// FVoidList: a light list of untyped pointers (windows, controls) with a current pointer.
// FMFCList adds ownership: an owning FMFCList holds framework objects (CObject descendants,
// added as CObject*) and deletes them, tail first, when it is emptied or destroyed.
#include "platform/core/collections.h"

class FVoidList : public CPtrList {
 public:
  FVoidList() : CPtrList(10) {}
  FVoidList(const FVoidList&) = delete;
  FVoidList& operator=(const FVoidList&) = delete;
  ~FVoidList() override = default;

  void* GetNodeData(POSITION node) const { return node ? GetAt(node) : nullptr; }
  void RemoveAtIfSet(POSITION node);
  POSITION FindNode(void* element) const { return Find(element); }
  // The next (previous) node, from the head (tail) when the position is null.
  POSITION StepForward(POSITION position) const;
  POSITION StepBack(POSITION position) const;
  void RemoveAllPlain();

  void* GetCurrent() const { return Current; }
  void SetCurrent(void* element) { Current = element; }
  void ClearCurrentIf(const void* element) {
    if (Current == element) Current = nullptr;
  }

 protected:
  void* Current = nullptr;
};

class FMFCList : public FVoidList {
 public:
  FMFCList() = default;
  ~FMFCList() override;
  FMFCList& operator=(const FMFCList& other);

  virtual void RemoveAll();
  void AddAll(const FMFCList& other);

  BOOL GetOwnsElements() const { return OwnsElements; }
  void SetOwnsElements(BOOL owns) { OwnsElements = owns; }

 protected:
  BOOL OwnsElements = FALSE;
};
