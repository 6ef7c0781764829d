#pragma once
// The framework's maps: CMapStringToPtr, CMapStringToOb, CMapStringToString and CMapPtrToPtr,
// over one engine. Keys are exact (text keys compare byte for byte, case kept).
//
// A walk (GetStartPosition, then GetNextAssoc until the position is null) visits entries in
// the order their keys were first added; SetAt on a present key keeps its place, and a key
// removed and added again goes to the end. A walk may remove the entry it has just been given.
#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

namespace platform {

// Members are defined in ordered_map.cpp for the key and value types below.
template <class K, class V>
class OrderedMap {
 public:
  INT_PTR GetCount() const { return count_; }
  INT_PTR GetSize() const { return count_; }
  BOOL IsEmpty() const { return count_ == 0; }

  BOOL Lookup(const K& key, V& value) const;
  // The value stored under key; a new entry with an empty value when the key is absent.
  // The reference stays valid until that entry is removed.
  V& operator[](const K& key);
  void SetAt(const K& key, const V& value);
  BOOL RemoveKey(const K& key);
  void RemoveAll();

  // Null for an empty map, else BEFORE_START_POSITION.
  POSITION GetStartPosition() const;
  // Gives the entry at pos (the first for BEFORE_START_POSITION) and moves pos on, null past
  // the last. A null pos is a programming fault and throws std::out_of_range.
  void GetNextAssoc(POSITION& pos, K& key, V& value) const;

  // The bucket count is a hint only; the table grows with the map.
  UINT GetHashTableSize() const { return bucketCount_; }
  void InitHashTable(UINT size, BOOL allocateNow = TRUE);

 protected:
  OrderedMap() = default;
  OrderedMap(const OrderedMap& other);
  OrderedMap(OrderedMap&& other) noexcept;
  OrderedMap& operator=(const OrderedMap& other);
  OrderedMap& operator=(OrderedMap&& other) noexcept;
  ~OrderedMap();

 private:
  struct Entry;
  Entry* FindEntry(const K& key, std::size_t hash) const;
  Entry* Insert(const K& key, std::size_t hash);
  void Rehash(UINT size);
  void Swap(OrderedMap& other) noexcept;

  Entry* first_ = nullptr;
  Entry* last_ = nullptr;
  Entry** buckets_ = nullptr;
  UINT bucketCount_ = 17;  // the framework's default table size
  INT_PTR count_ = 0;
};

}  // namespace platform

// The block size of the framework's constructors is accepted and ignored.
class CMapStringToPtr : public CObject, public platform::OrderedMap<CString, void*> {
 public:
  explicit CMapStringToPtr(INT_PTR blockSize = 10) { (void)blockSize; }
};

class CMapStringToOb : public CObject, public platform::OrderedMap<CString, CObject*> {
 public:
  explicit CMapStringToOb(INT_PTR blockSize = 10) { (void)blockSize; }
};

class CMapStringToString : public CObject, public platform::OrderedMap<CString, CString> {
 public:
  explicit CMapStringToString(INT_PTR blockSize = 10) { (void)blockSize; }
};

class CMapPtrToPtr : public CObject, public platform::OrderedMap<void*, void*> {
 public:
  explicit CMapPtrToPtr(INT_PTR blockSize = 10) { (void)blockSize; }
};
