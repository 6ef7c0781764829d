#pragma once
// Cursors walk the lists: built before the first element (or on an element or an index),
// Next moves on and tells whether the cursor stands on an element, GetCurrent returns it.
//
//   FConstantCursor cursor(&list);
//   while (cursor.Next()) use(cursor.GetCurrent());
//
// RemoveCurrent steps back to where the cursor stood before, so a forward loop that removes
// elements goes on with the element that followed. Updators are cursors built to change the
// list. A cursor must not outlive its list, and elements must not be removed by another path
// while a cursor stands on them.
#include "foundation/object.h"
#include "platform/core/object.h"

class FPointerList;

class FConstantCursor : public FObject {
 public:
  explicit FConstantCursor(FPointerList* list);
  // On the element (unpositioned when absent); such a cursor never deletes what it replaces.
  FConstantCursor(FPointerList* list, FObject* element);
  // On the index; below 0 or past the end leaves the cursor unpositioned.
  FConstantCursor(FPointerList* list, int index);
  FConstantCursor(const FConstantCursor& other) = default;
  FConstantCursor& operator=(const FConstantCursor& other) = default;
  ~FConstantCursor() override = default;

  void CopyFrom(const FConstantCursor& other) { *this = other; }

  BOOL Next();
  BOOL Previous();
  FObject* GetCurrent() const;
  FObject* Peek() const { return GetCurrent(); }
  FObject* GetPreviousElement() const;
  FObject* PeekNext() const;
  FObject* PeekPrevious() const;
  // For lists of numbers: the next value minus the current one.
  int GetNextDifference() const;

  void Reset();
  BOOL MoveTo(FObject* element);
  BOOL MoveToIndex(int index);
  BOOL IsSameAs(const FConstantCursor& other) const { return List == other.List && Position == other.Position; }
  int GetIndex() const;

  // Editing at the cursor.
  BOOL Replace(FObject* element);
  BOOL InsertBefore(FObject* element);
  BOOL InsertAfter(FObject* element);
  BOOL InsertBeforePlain(FObject* element);
  FObject* RemoveCurrent();
  BOOL DeleteCurrent();

  FPointerList* GetList() const { return List; }
  BOOL IsPositioned() const { return Position != nullptr; }
  BOOL GetIsUpdator() const { return IsUpdator; }
  BOOL GetOwnsElements() const { return OwnsElements; }

  CString Dump(const CString& detail) override;

 protected:
  FPointerList* List = nullptr;
  POSITION Position = nullptr;
  POSITION previousPosition_ = nullptr;
  BOOL IsUpdator = FALSE;
  BOOL OwnsElements = FALSE;

 private:
  // The work of InsertBefore and InsertAfter: beside the current element, or at the list's head
  // (before) or tail (after) when the cursor stands on none.
  BOOL InsertBeside(FObject* element, bool after);
};

// A cursor that changes its list.
class FListUpdator : public FConstantCursor {
 public:
  explicit FListUpdator(FPointerList* list) : FConstantCursor(list) { IsUpdator = TRUE; }
};

// A plain cursor that leaves the list's marks alone.
class FListCursor : public FObject {
 public:
  explicit FListCursor(FPointerList* list) : List(list) {}
  BOOL Next();
  FObject* GetCurrent() const;
  BOOL InsertBefore(FObject* element);
  FObject* RemoveCurrent();
  CString Dump(const CString& detail) override;

 private:
  FPointerList* List = nullptr;
  POSITION Position = nullptr;
  POSITION previousPosition_ = nullptr;
};
