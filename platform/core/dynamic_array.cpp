/*
 * Implements the sizing, inserting and removing members of the array template over a std::vector,
 * and instantiates them for six element types. Negative sizes, indices and counts throw
 * std::out_of_range before the items change. SetAtGrow and InsertAt fill any gap up to a far index
 * with zero slots, while RemoveAt demands a range that lies inside the array.
 */
#include "platform/core/dynamic_array.h"

#include <stdexcept>

namespace platform {

namespace {

// Must run before the cast to an unsigned type: index -1 would become the largest size_t, and i +
// 1 in SetAtGrow would wrap to 0 and empty the array.
std::size_t NonNegative(INT_PTR value, const char* what) {
  if (value < 0) throw std::out_of_range(what);
  return static_cast<std::size_t>(value);
}

}  // namespace

template <class T, class Self>
void DynamicArray<T, Self>::SetSize(INT_PTR newSize, INT_PTR growBy) {
  (void)growBy;
  items_.resize(NonNegative(newSize, "negative array size"), T{});
}

template <class T, class Self>
void DynamicArray<T, Self>::RemoveAll() {
  items_.clear();
  // clear() alone keeps the capacity; this asks the vector to give the memory back.
  items_.shrink_to_fit();
}

template <class T, class Self>
void DynamicArray<T, Self>::SetAtGrow(INT_PTR index, T value) {
  std::size_t i = NonNegative(index, "negative array index");
  if (i >= items_.size()) items_.resize(i + 1, T{});
  items_[i] = value;
}

template <class T, class Self>
INT_PTR DynamicArray<T, Self>::Add(T value) {
  items_.push_back(value);
  return GetUpperBound();
}

template <class T, class Self>
INT_PTR DynamicArray<T, Self>::Append(const Self& other) {
  INT_PTR first = GetSize();
  std::vector<T> from = static_cast<const DynamicArray&>(other).items_;  // other may be this array
  items_.insert(items_.end(), from.begin(), from.end());
  return first;
}

template <class T, class Self>
void DynamicArray<T, Self>::Copy(const Self& other) {
  items_ = static_cast<const DynamicArray&>(other).items_;
}

template <class T, class Self>
void DynamicArray<T, Self>::InsertAt(INT_PTR index, T value, INT_PTR count) {
  std::size_t i = NonNegative(index, "negative array index");
  std::size_t n = NonNegative(count, "negative insert count");
  // With two items and index 4, two zero slots are added first, so value lands exactly at 4.
  if (i > items_.size()) items_.resize(i, T{});
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), n, value);
}

template <class T, class Self>
void DynamicArray<T, Self>::InsertAt(INT_PTR startIndex, const Self* other) {
  if (!other) return;
  std::size_t i = NonNegative(startIndex, "negative array index");
  // Copied before the resize, since other may be this array: {1, 2} inserted into itself at 3
  // gives {1, 2, 0, 1, 2}.
  std::vector<T> from = static_cast<const DynamicArray*>(other)->items_;
  if (i > items_.size()) items_.resize(i, T{});
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), from.begin(), from.end());
}

template <class T, class Self>
void DynamicArray<T, Self>::RemoveAt(INT_PTR index, INT_PTR count) {
  // Comparing count with the room left avoids the overflow that index + count could have. An index
  // equal to the size passes only with count 0.
  if (index < 0 || count < 0 || count > GetSize() - index) throw std::out_of_range("array removal out of range");
  auto first = items_.begin() + static_cast<std::ptrdiff_t>(index);
  items_.erase(first, first + static_cast<std::ptrdiff_t>(count));
}

// The member bodies are visible only in this source file, so a new element type needs its own line
// here or its users will not link.
template class DynamicArray<CObject*, CObArray>;
template class DynamicArray<void*, CPtrArray>;
template class DynamicArray<BYTE, CByteArray>;
template class DynamicArray<WORD, CWordArray>;
template class DynamicArray<DWORD, CDWordArray>;
template class DynamicArray<UINT, CUIntArray>;

}  // namespace platform
