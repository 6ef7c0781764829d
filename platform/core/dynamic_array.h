#pragma once
// The framework's growable arrays: CObArray, CPtrArray, CWordArray, CDWordArray, CUIntArray
// and CByteArray, over one engine. New slots are zero (null). An index outside the array where
// the framework requires one inside (GetAt, SetAt, ElementAt, [], RemoveAt) is a programming
// fault and throws std::out_of_range.
#include <vector>

#include "platform/core/object.h"
#include "platform/core/types.h"

namespace platform {

// Members are defined in dynamic_array.cpp for the element types below. Self is the array
// class itself, so that "insert another array" never competes with "insert an element".
template <class T, class Self>
class DynamicArray {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return items_.empty(); }
  // Grows with zero slots or cuts; the growth step is a hint only.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1);
  void FreeExtra() { items_.shrink_to_fit(); }
  void RemoveAll();

  T GetAt(INT_PTR index) const { return items_.at(Checked(index)); }
  void SetAt(INT_PTR index, T value) { items_.at(Checked(index)) = value; }
  T& ElementAt(INT_PTR index) { return items_.at(Checked(index)); }
  const T& ElementAt(INT_PTR index) const { return items_.at(Checked(index)); }
  T operator[](INT_PTR index) const { return GetAt(index); }
  T& operator[](INT_PTR index) { return ElementAt(index); }
  T* GetData() { return items_.data(); }
  const T* GetData() const { return items_.data(); }

  // Stores value at index, growing the array with zero slots when index is past the end.
  void SetAtGrow(INT_PTR index, T value);
  // Appends value; returns its index.
  INT_PTR Add(T value);
  // Appends the other array; returns the index of its first element here.
  INT_PTR Append(const Self& other);
  void Copy(const Self& other);
  // Inserts count copies of value before index (past the end: the array grows to reach it).
  void InsertAt(INT_PTR index, T value, INT_PTR count = 1);
  void InsertAt(INT_PTR startIndex, const Self* other);
  void RemoveAt(INT_PTR index, INT_PTR count = 1);

 protected:
  DynamicArray() = default;
  ~DynamicArray() = default;
  DynamicArray(const DynamicArray&) = default;
  DynamicArray(DynamicArray&&) noexcept = default;
  DynamicArray& operator=(const DynamicArray&) = default;
  DynamicArray& operator=(DynamicArray&&) noexcept = default;

 private:
  // A negative index becomes a huge one, which at() refuses.
  static std::size_t Checked(INT_PTR index) { return static_cast<std::size_t>(index); }
  std::vector<T> items_;
};

}  // namespace platform

class CObArray : public CObject, public platform::DynamicArray<CObject*, CObArray> {};
class CPtrArray : public CObject, public platform::DynamicArray<void*, CPtrArray> {};
class CByteArray : public CObject, public platform::DynamicArray<BYTE, CByteArray> {};
class CWordArray : public CObject, public platform::DynamicArray<WORD, CWordArray> {};
class CDWordArray : public CObject, public platform::DynamicArray<DWORD, CDWordArray> {};
class CUIntArray : public CObject, public platform::DynamicArray<UINT, CUIntArray> {};
