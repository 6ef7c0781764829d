/*
 * Checks the maps' promises to callers: insertion-order walks, exact keys, removal of the entry
 * just visited, and value addresses that hold while the table grows. The tests use the public
 * calls alone, so order is observed through GetStartPosition and GetNextAssoc.
 */
#include "platform/core/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Renders each entry as key=value in walk order, so one comparison covers both the contents and
// the sequence.
std::vector<std::string> Walk(const CMapStringToString& map) {
  std::vector<std::string> out;
  CString key, value;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    map.GetNextAssoc(pos, key, value);
    out.push_back(std::string(key.str()) + "=" + value.str());
  }
  return out;
}

// Makes a pointer out of a number; the tests compare such pointers and never dereference them.
void* AsKey(std::uintptr_t n) { return reinterpret_cast<void*>(n); }

}  // namespace

TEST(OrderedMap, WalksInInsertionOrder) {
  CMapStringToString map;
  EXPECT_EQ(map.GetStartPosition(), nullptr);
  map.SetAt("zulu", "1");
  map.SetAt("alpha", "2");
  map["mike"] = "3";
  map.SetAt("zulu", "4");  // replacing keeps the place
  EXPECT_EQ(Walk(map), (std::vector<std::string>{"zulu=4", "alpha=2", "mike=3"}));

  EXPECT_TRUE(map.RemoveKey("zulu"));
  EXPECT_FALSE(map.RemoveKey("zulu"));
  map.SetAt("zulu", "5");  // removed, then added again: now last
  EXPECT_EQ(Walk(map), (std::vector<std::string>{"alpha=2", "mike=3", "zulu=5"}));
  EXPECT_EQ(map.GetCount(), 3);
}

TEST(OrderedMap, KeysAreExact) {
  CMapStringToPtr map;
  int a = 0, b = 0, c = 0;
  map.SetAt("Key", &a);
  map.SetAt("KEY", &b);
  // The explicit length keeps the NUL and the x after it in the key.
  map.SetAt(CString("K\0x", 3), &c);
  void* found = nullptr;
  EXPECT_TRUE(map.Lookup("Key", found));
  EXPECT_EQ(found, &a);
  EXPECT_TRUE(map.Lookup("KEY", found));
  EXPECT_EQ(found, &b);
  EXPECT_FALSE(map.Lookup("key", found));
  EXPECT_FALSE(map.Lookup("K", found));  // the key with a NUL inside is not "K"
  EXPECT_TRUE(map.Lookup(CString("K\0x", 3), found));
  EXPECT_EQ(found, &c);
  EXPECT_FALSE(map.Lookup("", found));
}

TEST(OrderedMap, WalkMayRemoveTheEntryItWasGiven) {
  CMapPtrToPtr map;
  for (std::uintptr_t k = 1; k <= 10; ++k) map[AsKey(k)] = AsKey(k * 10);
  void* key = nullptr;
  void* value = nullptr;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    map.GetNextAssoc(pos, key, value);
    // Keys 1 to 10 lose all but 3, 6 and 9, whose values are 30, 60 and 90. pos has already moved
    // on when the entry goes.
    if (reinterpret_cast<std::uintptr_t>(key) % 3 != 0) map.RemoveKey(key);
  }
  std::vector<std::uintptr_t> left;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    map.GetNextAssoc(pos, key, value);
    left.push_back(reinterpret_cast<std::uintptr_t>(value));
  }
  EXPECT_EQ(left, (std::vector<std::uintptr_t>{30, 60, 90}));
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetStartPosition(), nullptr);
  POSITION none = nullptr;
  EXPECT_THROW(map.GetNextAssoc(none, key, value), std::out_of_range);
}

TEST(OrderedMap, StoredSlotsSurviveGrowth) {
  // A caller may keep the address of a stored value (operator[]) while the table grows.
  CMapPtrToPtr map;
  void*& first = map[AsKey(7)];
  first = AsKey(70);
  // Two thousand more keys take the table from 17 buckets through 35, 71, 143, 287, 575 and 1151
  // to 2303, so the entry for 7 is relinked seven times while first still refers to its value.
  for (std::uintptr_t k = 1000; k < 3000; ++k) map.SetAt(AsKey(k), AsKey(k));
  EXPECT_EQ(&map[AsKey(7)], &first);
  EXPECT_EQ(first, AsKey(70));
  EXPECT_EQ(map.GetCount(), 2001);

  void* key = nullptr;
  void* value = nullptr;
  POSITION pos = map.GetStartPosition();
  map.GetNextAssoc(pos, key, value);
  EXPECT_EQ(key, AsKey(7));  // still first in the walk
  map.GetNextAssoc(pos, key, value);
  EXPECT_EQ(key, AsKey(1000));

  // The copy owns its own entries, so removing 7 from the original must not reach it.
  CMapPtrToPtr copy(map);
  map.RemoveKey(AsKey(7));
  EXPECT_TRUE(copy.Lookup(AsKey(7), value));
  EXPECT_EQ(value, AsKey(70));
}
