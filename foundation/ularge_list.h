#pragma once
// FULargeList: a list of 32-bit pairs that holds its own copies and deletes them (removed one
// at a time from the tail). Named "duos" unless given a name. In a block buffer: the count n
// (32-bit unsigned), then n times low and high (32-bit signed): 4 + 8n bytes.
#include "foundation/dword_list.h"
#include "foundation/list_cursor.h"
#include "foundation/ularge.h"

class FIndexRange;

class FULargeList : public FPointerList {
 public:
  FULargeList();
  FULargeList(const FULargeList& other);
  // A named copy; a null list gives an empty one.
  FULargeList(const FULargeList* other, const CString& name);
  FULargeList& operator=(const FULargeList& other);
  ~FULargeList() override;

  static FULargeList FromPair(const FULarge& pair, const CString& name);
  // "(3,2),(20,1)": each bracketed group a pair as FULarge::FromText reads it.
  static FULargeList FromText(const CString& text, const CString& name);

  int RemoveAll() override;

  void AddNew(DWORD low, DWORD high);
  void AddCopy(const FULarge& pair) { AddNew(pair.GetLow(), pair.GetHigh()); }
  void AddCopiesOf(const FULargeList& other);
  void PrependCopy(const FULarge& pair);
  void AddPoint(const POINT& point) { AddNew(static_cast<DWORD>(point.x), static_cast<DWORD>(point.y)); }
  void PrependPoint(const POINT& point);

  // The pair at the index; null outside the list.
  FULarge* GetPairAt(int index) const { return static_cast<FULarge*>(GetAtOrNull(index)); }
  // Copies; (0, 0) for an empty list.
  FULarge GetHeadValue() const;
  FULarge GetTailValue() const;
  POINT GetHeadPoint() const { return GetHeadValue().GetPair(); }
  // Removes and deletes the first pair; its value, (0, 0) when empty.
  FULarge PopHeadValue();
  POINT PopHeadPoint() { return PopHeadValue().GetPair(); }
  FDWORDList GetHighValues() const;

  int GetStorageLength() const { return 4 + 8 * static_cast<int>(GetCount()); }
  // Modes 0 and 257 only.
  BOOL AssignTo(FBuffer* buffer, int mode) const;
  BOOL ExtractFrom(FBuffer* buffer, int mode);

 protected:
  // A new element of the list's kind.
  virtual FULarge* CreatePair(DWORD low, DWORD high) const;
  // Copies of the other's pairs and its name; for the copy constructors of the forms, whose
  // elements are made once the form is built.
  void CopyFrom(const FULargeList& other);
};

class FULargeCursor : public FConstantCursor {
 public:
  explicit FULargeCursor(FULargeList* list) : FConstantCursor(list) {}

  // (0, 0) when the cursor is not on a pair.
  FULarge GetCurrentValue() const;
  // The current pair, smaller word first; empty when not on a pair.
  FIndexRange GetCurrentIndexRange() const;
};
