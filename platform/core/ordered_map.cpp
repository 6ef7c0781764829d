/*
 * Implements a hash map that remembers insertion order. Each entry is allocated on its own and
 * linked twice, into the walk and into one bucket, so growing the table relinks entries without
 * moving them and positions and value references survive. Lookup, operator[] and RemoveKey compute
 * the hash once; FindEntry and Insert take it ready-made. The bucket array is allocated only when
 * first needed, so a null buckets_ has to be expected everywhere.
 */
#include "platform/core/ordered_map.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace platform {

// Entries form one chain in insertion order (the walk) and one chain per hash bucket.
template <class K, class V>
struct OrderedMap<K, V>::Entry {
  Entry* next;
  Entry* prev;
  Entry* chain;
  // The full hash, not the bucket index: Rehash and the copy constructor reuse it, and a mismatch
  // spares the key comparison.
  std::size_t hash;
  K key;
  V value;
};

namespace {

std::size_t HashKey(const CString& key) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  // Taken as unsigned char so that bytes from 0x80 up do not sign-extend into the upper bits of h.
  for (unsigned char c : key.view()) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return static_cast<std::size_t>(h);
}

std::size_t HashKey(void* key) {
  // Aligned addresses share their low bits, so the shifts and the multiplication bring the higher
  // bits into the bucket choice.
  auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  return static_cast<std::size_t>(x);
}

}  // namespace

template <class K, class V>
OrderedMap<K, V>::OrderedMap(const OrderedMap& other) {
  // The source's keys are already distinct, so Insert is called without a search; following the
  // walk chain reproduces the order.
  for (Entry* e = other.first_; e; e = e->next) Insert(e->key, e->hash)->value = e->value;
}

template <class K, class V>
OrderedMap<K, V>::OrderedMap(OrderedMap&& other) noexcept {
  Swap(other);
}

template <class K, class V>
OrderedMap<K, V>& OrderedMap<K, V>::operator=(const OrderedMap& other) {
  if (this != &other) {
    // The copy is complete before anything here changes, so a failed allocation leaves this map as
    // it was; the old entries go with the local.
    OrderedMap copy(other);
    Swap(copy);
  }
  return *this;
}

template <class K, class V>
OrderedMap<K, V>& OrderedMap<K, V>::operator=(OrderedMap&& other) noexcept {
  if (this != &other) {
    RemoveAll();
    Swap(other);
  }
  return *this;
}

template <class K, class V>
OrderedMap<K, V>::~OrderedMap() {
  RemoveAll();
}

template <class K, class V>
void OrderedMap<K, V>::Swap(OrderedMap& other) noexcept {
  std::swap(first_, other.first_);
  std::swap(last_, other.last_);
  std::swap(buckets_, other.buckets_);
  std::swap(bucketCount_, other.bucketCount_);
  std::swap(count_, other.count_);
}

template <class K, class V>
typename OrderedMap<K, V>::Entry* OrderedMap<K, V>::FindEntry(const K& key, std::size_t hash) const {
  if (!buckets_) return nullptr;
  for (Entry* e = buckets_[hash % bucketCount_]; e; e = e->chain) {
    if (e->hash == hash && e->key == key) return e;
  }
  return nullptr;
}

template <class K, class V>
void OrderedMap<K, V>::Rehash(UINT size) {
  // Allocated before any link is touched, with every bucket null. Walking from first_ and pushing
  // at the head leaves the newest entry first in each bucket, as Insert does.
  auto** buckets = new Entry*[size]();
  for (Entry* e = first_; e; e = e->next) {
    Entry*& head = buckets[e->hash % size];
    e->chain = head;
    head = e;
  }
  delete[] buckets_;
  buckets_ = buckets;
  bucketCount_ = size;
}

// The key must be absent, as no search is made here. Growth comes first because Rehash replaces
// the array that head refers into: with 17 buckets, the 18th insertion grows the table to 35.
template <class K, class V>
typename OrderedMap<K, V>::Entry* OrderedMap<K, V>::Insert(const K& key, std::size_t hash) {
  if (!buckets_) {
    Rehash(bucketCount_);
  } else if (static_cast<std::size_t>(count_) >= bucketCount_) {
    Rehash(bucketCount_ * 2 + 1);
  }
  Entry*& head = buckets_[hash % bucketCount_];
  auto* e = new Entry{nullptr, last_, head, hash, key, V{}};
  head = e;
  (last_ ? last_->next : first_) = e;
  last_ = e;
  ++count_;
  return e;
}

template <class K, class V>
BOOL OrderedMap<K, V>::Lookup(const K& key, V& value) const {
  Entry* e = FindEntry(key, HashKey(key));
  if (!e) return FALSE;
  value = e->value;
  return TRUE;
}

template <class K, class V>
V& OrderedMap<K, V>::operator[](const K& key) {
  std::size_t hash = HashKey(key);
  Entry* e = FindEntry(key, hash);
  return (e ? e : Insert(key, hash))->value;
}

template <class K, class V>
void OrderedMap<K, V>::SetAt(const K& key, const V& value) {
  (*this)[key] = value;
}

template <class K, class V>
BOOL OrderedMap<K, V>::RemoveKey(const K& key) {
  if (!buckets_) return FALSE;
  std::size_t hash = HashKey(key);
  // link addresses the pointer that leads to the current entry, be it the bucket head or a chain
  // field, so unlinking needs no special case for the first.
  for (Entry** link = &buckets_[hash % bucketCount_]; *link; link = &(*link)->chain) {
    Entry* e = *link;
    if (e->hash != hash || !(e->key == key)) continue;
    *link = e->chain;
    (e->prev ? e->prev->next : first_) = e->next;
    (e->next ? e->next->prev : last_) = e->prev;
    --count_;
    delete e;
    return TRUE;
  }
  return FALSE;
}

template <class K, class V>
void OrderedMap<K, V>::RemoveAll() {
  Entry* e = first_;
  while (e) {
    Entry* next = e->next;
    delete e;
    e = next;
  }
  first_ = last_ = nullptr;
  count_ = 0;
  delete[] buckets_;
  // bucketCount_ is kept, so the next Insert allocates a table of the same size.
  buckets_ = nullptr;
}

template <class K, class V>
POSITION OrderedMap<K, V>::GetStartPosition() const {
  return count_ ? BEFORE_START_POSITION : nullptr;
}

template <class K, class V>
void OrderedMap<K, V>::GetNextAssoc(POSITION& pos, K& key, V& value) const {
  if (!pos) throw std::out_of_range("null map position");
  Entry* e = pos == BEFORE_START_POSITION ? first_ : reinterpret_cast<Entry*>(pos);
  if (!e) throw std::out_of_range("map walk past an empty map");
  key = e->key;
  value = e->value;
  // The successor is read now, which is why the caller may remove the entry just given but not the
  // one pos has moved to.
  pos = reinterpret_cast<POSITION>(e->next);
}

template <class K, class V>
void OrderedMap<K, V>::InitHashTable(UINT size, BOOL allocateNow) {
  // Zero is ignored, since a hash is reduced modulo the bucket count.
  if (size == 0) return;
  if (buckets_ || allocateNow) {
    Rehash(size);
  } else {
    bucketCount_ = size;
  }
}

// Only these combinations get member definitions; another one needs its own line here, and a new
// key type also a HashKey overload.
template class OrderedMap<CString, void*>;
template class OrderedMap<CString, CObject*>;
template class OrderedMap<CString, CString>;
template class OrderedMap<void*, void*>;

}  // namespace platform
