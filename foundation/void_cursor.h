#pragma once
// FVoidCursor walks an FVoidList or FMFCList as FConstantCursor walks a pointer list;
// FVoidUpdator is the form that removes elements.
#include "foundation/object.h"

class FVoidList;

class FVoidCursor : public FObject {
 public:
  explicit FVoidCursor(FVoidList* list) : List(list) {}
  FVoidCursor(const FVoidCursor& other) = default;
  FVoidCursor& operator=(const FVoidCursor& other) = default;
  ~FVoidCursor() override = default;

  BOOL Next();
  BOOL Previous();
  void* GetCurrent() const;
  void* PeekPrevious() const;
  // Removes the current element (clearing the list's current pointer when it was that one)
  // and steps back to where the cursor stood before.
  void* RemoveCurrent();
  CString Dump(const CString& detail) override;

 protected:
  FVoidList* List = nullptr;
  POSITION Position = nullptr;
  POSITION previousPosition_ = nullptr;
};

class FVoidUpdator : public FVoidCursor {
 public:
  explicit FVoidUpdator(FVoidList* list) : FVoidCursor(list) {}
};
