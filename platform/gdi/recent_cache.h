#pragma once
// A map that keeps at most a given number of entries, forgetting the least recently used one
// as each new entry passes the bound (for platform/gdi only): a pass over more texts than it
// holds still finds the texts drawn last, where a map cleared whole when full finds none.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace platform::gdi {

template <typename Key, typename Value, typename Hash, typename Equal = std::equal_to<Key>>
class RecentCache {
 public:
  explicit RecentCache(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

  // The entry of the key, now the most recently used; null when not kept. With transparent
  // Hash and Equal, the key may be a view of a Key.
  template <typename K>
  Value* Find(const K& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    ages_.splice(ages_.begin(), ages_, found->second.age);
    return &found->second.value;
  }

  // The value kept for the key (replacing one kept), the least recently used entry forgotten
  // once the bound is passed. The reference lasts until a later Insert.
  Value& Insert(Key key, Value value) {
    if (const auto found = entries_.find(key); found != entries_.end()) {
      found->second.value = std::move(value);
      ages_.splice(ages_.begin(), ages_, found->second.age);
      return found->second.value;
    }
    const auto made = entries_.emplace(std::move(key), Entry{std::move(value), {}}).first;
    ages_.push_front(&made->first);
    made->second.age = ages_.begin();
    while (entries_.size() > capacity_) {
      entries_.erase(*ages_.back());
      ages_.pop_back();
    }
    return made->second.value;
  }

  std::size_t Size() const { return entries_.size(); }
  std::size_t Capacity() const { return capacity_; }

 private:
  // The kept keys, most recent first (a map's keys stay where they are until erased).
  using Ages = std::list<const Key*>;
  struct Entry {
    Value value;
    typename Ages::iterator age;
  };
  using Entries = std::unordered_map<Key, Entry, Hash, Equal>;

  std::size_t capacity_;
  Entries entries_;
  Ages ages_;
};

}  // namespace platform::gdi
