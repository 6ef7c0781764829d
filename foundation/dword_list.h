#pragma once
// FDWORDList: a list of unsigned 32-bit values kept in the element words of a pointer list
// (never deleted), compared unsigned, with a null value that stands for a missing entry
// (0xFFFFFFFF or 0x80000000, chosen when the list is built).
#include <vector>

#include "foundation/pointer_list.h"

class FItemList;
class FStringList;

constexpr DWORD kDwordNullMinusOne = 0xFFFFFFFFu;
constexpr DWORD kDwordNullUndefined = 0x80000000u;

class FDWORDList : public FPointerList {
 public:
  // Null value -1 with minusOne set, else 0x80000000.
  explicit FDWORDList(BOOL minusOne = TRUE) : nullValue_(minusOne ? kDwordNullMinusOne : kDwordNullUndefined) {}
  FDWORDList(const FDWORDList& other) : FPointerList(other), nullValue_(NullValueOf(&other)) {}
  FDWORDList& operator=(const FDWORDList& other);
  ~FDWORDList() override = default;

  // Null value -1; the first value always, each further one unless it is -1.
  static FDWORDList OfValues(DWORD first, DWORD second = kDwordNullMinusOne, DWORD third = kDwordNullMinusOne,
                             DWORD fourth = kDwordNullMinusOne, DWORD fifth = kDwordNullMinusOne);
  // The same; the name is not kept.
  static FDWORDList NamedValues(const CString& name, DWORD first, DWORD second = kDwordNullMinusOne,
                                DWORD third = kDwordNullMinusOne, DWORD fourth = kDwordNullMinusOne,
                                DWORD fifth = kDwordNullMinusOne);
  // The ids of the items, in order.
  static FDWORDList FromItems(const FItemList& items);
  // A copy with the other's null value, or an empty list with null value -1 for none.
  static FDWORDList CopyOf(const FDWORDList* other);

  BOOL AddValue(DWORD value) { return Add(ToElement(value), TRUE); }
  // The value at the index; 0 outside the list.
  DWORD GetValueAt(int index) const { return FromElement(GetAtOrNull(index)); }

  DWORD GetNullValue() const { return nullValue_; }
  void SetNullValue(DWORD value) { nullValue_ = value; }
  BOOL IsNullUndefined() const { return nullValue_ == kDwordNullUndefined; }

  // True for an empty list.
  BOOL AllEqualTo(DWORD value) const;
  // The largest value, 0 when empty.
  DWORD GetMaximum() const;
  void InsertSorted(DWORD value);
  void InsertSortedUnique(DWORD value);
  // Stable, ascending.
  void Sort();
  void RemoveValue(DWORD value);
  void AppendValues(const FDWORDList& other);

  // The elements are numbers: nothing to dereference.
  int GetBufferLength(FBuffer* buffer, const FFieldList* format) override;
  int ReportAll(FStringList* lines, BOOL progress) override;
  int TraceAll(int width, BOOL progress, BOOL heading, INT_PTR value) override;

  static FObject* ToElement(DWORD value) { return reinterpret_cast<FObject*>(static_cast<std::uintptr_t>(value)); }
  static DWORD FromElement(const FObject* element) {
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(element));
  }

 protected:
  // 0x80000000 when the other's is, else -1 (also for none).
  static DWORD NullValueOf(const FDWORDList* other);
  std::vector<DWORD> Values() const;
  // Each value with the integer picture.
  FStringList GetValueTexts() const;

  DWORD nullValue_;
};
