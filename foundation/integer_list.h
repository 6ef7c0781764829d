#pragma once
// FIntegerList: a list of signed 32-bit values kept in the element words of a pointer list
// (never deleted), with a current index (0 in a new list, -1 before the first value).
//
// Number columns of the stored files pass through it (integer_list_storage.cpp): the plain
// column (modes 0 and 257) and the difference-coded packed column (mode 513), whose byte
// layouts docs/integer-list-storage.md gives. Arithmetic on the values wraps as 32-bit words
// do.
#include "foundation/pointer_list.h"

class FItemList;
class FULarge;

// Marks a missing value in FIntegerList::FromValues.
constexpr LONG kIntegerAbsent = static_cast<LONG>(0x80000000u);

class FIntegerList : public FPointerList {
 public:
  FIntegerList() = default;
  FIntegerList(const FIntegerList& other) : FPointerList(other) {}
  FIntegerList& operator=(const FIntegerList& other) {
    FPointerList::operator=(other);
    return *this;
  }
  ~FIntegerList() override = default;

  // The first value always; each further one unless it is kIntegerAbsent.
  static FIntegerList FromValues(LONG first, LONG second = kIntegerAbsent, LONG third = kIntegerAbsent,
                                 LONG fourth = kIntegerAbsent, LONG fifth = kIntegerAbsent);
  // "(1, 2, 3)": one pair of parentheses and blanks stripped, the parts read as decimals and
  // rounded to integers; zeros kept.
  static FIntegerList FromText(const CString& text);
  // The ids of the items, in order.
  static FIntegerList FromItems(const FItemList& items);
  // Each FDecimal of the list rounded to an integer.
  static FIntegerList FromDecimals(const FPointerList& decimals);
  // A copy, or an empty list for none.
  static FIntegerList CopyOf(const FIntegerList* other);

  // Values. A value is read as 0 outside the list.
  BOOL AddValue(LONG value) { return Add(ToElement(value), TRUE); }
  LONG GetValueAt(int index) const { return FromElement(GetAtOrNull(index)); }
  // Extends the list with zeros up to the index; nothing (null) for a negative index or
  // 0x7FFFFFFF. Returns the list.
  FIntegerList* SetAt(int index, LONG value);
  FIntegerList* Increment(int index);
  void Fill(int count, LONG value);
  void InsertSorted(LONG value);
  void TakeAllValues(FIntegerList& other) { TakeAll(other); }

  int IndexOfValue(LONG value) const;
  int IndexOfMinimum() const;
  int FindFirstAtLeast(LONG value, BOOL fromTail) const;
  LONG GetMinimum() const;
  LONG GetMaximum() const;
  // Over the list indexes low to high of the range (the whole list when it is undefined).
  LONG GetMaximumInRange(const FULarge& range) const;
  LONG GetMedianInRange(const FULarge& range) const;
  // The first n values (all for a negative n).
  LONG Sum(int n) const;
  LONG FirstGreaterThan(LONG value) const;
  LONG LastLessThan(LONG value) const;

  // The current index.
  int GetCurrentIndex() const { return currentIndex_; }
  void SetCurrentIndex(int index) { currentIndex_ = index; }
  BOOL HasCurrentIndex() const { return currentIndex_ >= 0 && currentIndex_ < GetCount(); }
  int SetCurrentValue(LONG value);
  LONG GetCurrentValue(LONG fallback) const;
  LONG NextValue();

  // "1,2,3", or "(1,2,...)" for the first two of three values bracketed.
  CString GetValuesText(BOOL bracketed, int max) const;
  // The values on log lines of about width characters.
  virtual void LogValues(int width) const;

  // Storage by mode: 0 and 257 the plain column, 513 the packed column.
  using FPointerList::GetBufferLength;
  int GetBufferLength(int mode) const;
  int AssignTo(FBuffer* buffer, int mode) const;
  int ExtractFrom(FBuffer* buffer, int mode);
  int AssignColumnTo(FBuffer* buffer) const;
  int ExtractColumnFrom(FBuffer* buffer);
  int CompressTo(FBuffer* buffer) const;
  int DecompressFrom(FBuffer* buffer);
  int GetCompressedLength() const;
  int GetCompressedLengthOfType(int type) const;
  // Writes the list as one block of the packing type (1, 2 or 4) and empties it.
  int TransferTo(FBuffer* buffer, int type);

  // The elements are numbers: nothing to dereference.
  int GetBufferLength(FBuffer* buffer, const FFieldList* format) override;
  int ReportAll(FStringList* lines, BOOL progress) override;
  int TraceAll(int width, BOOL progress, BOOL heading, INT_PTR value) override;

  static FObject* ToElement(LONG value) {
    return reinterpret_cast<FObject*>(static_cast<std::uintptr_t>(static_cast<DWORD>(value)));
  }
  static LONG FromElement(const FObject* element) {
    return static_cast<LONG>(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(element)));
  }

 protected:
  int currentIndex_ = 0;
};

// The differences of an integer list: d(0) = x(0), d(i) = x(i) - x(i-1), wrapping.
class FIntegerDifferenceList : public FIntegerList {
 public:
  FIntegerDifferenceList() = default;
  explicit FIntegerDifferenceList(const FIntegerList& values);

  // The count and the blocks of a packed column (after its length word).
  int DecompressFrom(FBuffer* buffer);
  // One block's count and values, of the packing type; at most room values are taken.
  int DecompressValues(FBuffer* buffer, int type, LONG room);
  // The values whose differences the list holds, appended to values.
  void RebuildValues(FIntegerList& values) const;
};
