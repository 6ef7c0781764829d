/*
 * Exercises the containers that find objects by text, number or index, and above all who deletes
 * what they hold. Ownership is made visible by a static count of living objects, which the cases
 * compare after each insertion, replacement and scope end. Refused keys are checked twice: by the
 * returned null and by the last report box recorded by the run object. The cursor cases walk the
 * same container repeatedly to show that the end of one walk is the start of the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/object_array.h"
#include "foundation/object_hash.h"
#include "foundation/object_map.h"
#include "foundation/pointer_map.h"
#include "foundation/string_list.h"
#include "foundation/test_lists.h"
#include "foundation/void_hash.h"
#include "messages/test_run.h"

using foundation_testing::LogicBox;

namespace {

// An object that counts how many of its kind are alive, to see who deletes what.
struct Counted : FObject {
  static int alive;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
};
int Counted::alive = 0;

class KeyedContainers : public ::testing::Test {
 protected:
  // The count is static and outlives a single case, so it is set back before each one.
  void SetUp() override { Counted::alive = 0; }
  FObject a, b, c;
};

}  // namespace

TEST_F(KeyedContainers, PointerMapKeysAndPhrases) {
  FPointerMap map;
  EXPECT_EQ(map.GetDisplayName(), "pointer map");
  // An empty key and a null value are both ignored, which leaves the map empty.
  map.Set("", &a);
  map.Set("x", nullptr);
  EXPECT_TRUE(map.IsEmpty());

  // Runs of blanks between words shrink to one space, so the phrase is found under "two words" and
  // counts as two words.
  map.AddPhrase("two   \twords", &a);
  EXPECT_EQ(map.Find("two words"), &a);
  EXPECT_EQ(map.GetMaxWordCount(), 2u);
  map.AddPhrase(" \t\r\n\v\f ", &b);  // no words: an empty key, not stored
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_EQ(map.GetMaxWordCount(), 2u);
  map.AddPhrase("one", &b);
  // The count is the largest seen, so adding a one-word phrase does not lower it from 2.
  EXPECT_EQ(map.GetMaxWordCount(), 2u);
  EXPECT_EQ(map.Find("One"), nullptr);  // exact keys
  EXPECT_EQ(map.Find(""), nullptr);

  EXPECT_EQ(map.Remove("one"), &b);
  EXPECT_EQ(map.Remove("one"), nullptr);
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetMaxWordCount(), 0u);
}

TEST_F(KeyedContainers, DwordMapFoldsCaseWithFlagZero) {
  FDWORDMap folded(0);
  EXPECT_EQ(folded.GetDisplayName(), "DWORD map");
  folded.Set("Mixed Case", 7);
  EXPECT_EQ(folded.Find("MIXED CASE"), 7u);
  EXPECT_EQ(folded.Find("mixed case"), 7u);
  EXPECT_EQ(folded.Find(""), 0u);
  folded.Set("zero", 0);  // 0 is never stored: 0 and absent read the same
  EXPECT_EQ(folded.GetCount(), 1);
  folded.AddPhrase("class  c", 3);
  EXPECT_EQ(folded.Find("Class C"), 3u);

  // With flag 1 the key is kept as written, and a different case is a different key.
  FDWORDMap exact(1);
  exact.Set("Key", 0xFFFFFFFFu);
  EXPECT_EQ(exact.Find("Key"), 0xFFFFFFFFu);
  EXPECT_EQ(exact.Find("KEY"), 0u);
}

// Every cursor walks in insertion order, answers false once at the end and then walks again;
// an empty container answers false at once.
TEST_F(KeyedContainers, CursorsWalkInInsertionOrderAndStartAgain) {
  FPointerMap map;
  for (const char* key : {"zulu", "alpha", "mike"}) map.Set(key, &a);
  map.Set("alpha", &b);  // replacing keeps the place
  FPointerMapCursor cursor(&map);
  for (int walk = 0; walk < 2; ++walk) {
    std::vector<std::string> keys;
    while (cursor.Next()) keys.push_back(std::string(cursor.GetKey()));
    EXPECT_EQ(keys, (std::vector<std::string>{"zulu", "alpha", "mike"}));
    // After the walk has ended the cursor stands on no entry, so key and value read as empty and
    // null until the next call to Next.
    EXPECT_TRUE(cursor.GetKey().IsEmpty());
    EXPECT_EQ(cursor.GetValue(), nullptr);
  }
  // A walk ends even when the last key is empty (stored past Set, through the framework's map).
  map.SetAt("", &c);
  // The bound of 10 turns an endless walk into a failure: a cursor that took an empty key for "not
  // started" would begin again at the first entry. Four visits are the three keys and the empty
  // one.
  int visited = 0;
  while (cursor.Next()) ASSERT_LT(++visited, 10);
  EXPECT_EQ(visited, 4);

  ASSERT_TRUE(cursor.Next());
  // Reset in the middle of a walk forgets the place, so the next step lands on the first key and
  // not on the second.
  cursor.Reset();
  ASSERT_TRUE(cursor.Next());
  EXPECT_EQ(cursor.GetKey(), "zulu");

  FPointerMap empty;
  FPointerMapCursor none(&empty);
  EXPECT_FALSE(none.Next());
  EXPECT_FALSE(none.Next());

  FVoidHash hash;
  for (DWORD_PTR key : {30u, 10u, 20u}) hash.Insert(key, &c);
  FObjectHashCursor hashCursor(&hash);
  std::vector<DWORD_PTR> keys;
  while (hashCursor.Next()) keys.push_back(hashCursor.GetKey());
  EXPECT_EQ(keys, (std::vector<DWORD_PTR>{30, 10, 20}));
  EXPECT_EQ(hashCursor.GetKey(), 0u);
}

TEST_F(KeyedContainers, VoidHashRefusesZeroKeysAndCounts) {
  FTestRun app;
  FVoidHash hash;
  EXPECT_EQ(hash.GetDisplayName(), "void hash");
  EXPECT_EQ(hash.Insert(0, &a), nullptr);
  EXPECT_EQ(app.LastReportBox(), LogicBox("VoidHash:Insrt:E001"));
  EXPECT_TRUE(hash.IsEmpty());

  // IdKey turns the id -1 into 0xFFFFFFFF, the key looked up below. Insert returns the address of
  // the stored value, so writing through it replaces a with b.
  void** slot = hash.Insert(FVoidHash::IdKey(-1), &a);
  ASSERT_NE(slot, nullptr);
  *slot = &b;
  EXPECT_EQ(hash.Lookup(0xFFFFFFFFu), &b);
  EXPECT_TRUE(hash.Contains(FVoidHash::IdKey(-1)));
  EXPECT_EQ(hash.Lookup(0), nullptr);
  // LookupValue answers 0 for the refused key 0 but -1 for a key that is absent.
  EXPECT_EQ(hash.LookupValue(0), 0);
  EXPECT_EQ(hash.LookupValue(5), -1);

  hash.SetValue(9, nullptr);  // a stored 0, told from absent only by LookupValue
  EXPECT_FALSE(hash.Contains(9));
  EXPECT_EQ(hash.LookupValue(9), 0);

  // An absent key counts from 0, so this stores 2. Taking 2 away again brings the count to 0 and
  // removes the entry, which is why the value then reads -1.
  hash.AddToCount(7, 2);
  EXPECT_EQ(hash.LookupValue(7), 2);
  hash.AddToCount(7, -2);
  EXPECT_EQ(hash.LookupValue(7), -1);
  EXPECT_TRUE(hash.RemoveKey(9));
  hash.RemoveAll();
  EXPECT_TRUE(hash.IsEmpty());

  FPointerHash objects;
  EXPECT_EQ(objects.GetDisplayName(), "pointer hash");
  // A null object is refused as well as a zero key, so key 4 is still free for the real insertion
  // below.
  EXPECT_EQ(objects.Insert(4, nullptr), nullptr);
  EXPECT_EQ(objects.Insert(0, &a), nullptr);
  EXPECT_EQ(app.LastReportBox(), LogicBox("PtrHash:Insrt1:E001"));
  objects.Insert(4, &a);
  EXPECT_EQ(objects.Lookup(4), &a);
}

TEST_F(KeyedContainers, OwningContainersDeleteTheirObjectsAndIndexesDoNot) {
  FTestRun app;
  auto* kept = new Counted;
  auto* refused = new Counted;
  {
    FObjectHash hash;
    hash.Insert(1, new Counted);
    hash.Insert(2, nullptr);
    hash.Insert(0, refused);  // the caller still owns it
    EXPECT_EQ(app.LastReportBox(), LogicBox("ObjHash:Insrt:E001"));
    // Three are alive: kept, refused and the one under key 1; the null under key 2 adds nothing.
    EXPECT_EQ(Counted::alive, 3);
    // Insert does not delete the object it replaces, so the old one must be fetched first;
    // afterwards the hash no longer leads to it.
    FObject* old = hash.Lookup(1);
    hash.Insert(1, new Counted);  // replaced, not deleted
    delete old;

    FObjectMap map;
    map.Set("a", new Counted);
    // The empty key is not stored, so the map does not become the owner of kept and the test may
    // still delete it.
    map.Set("", kept);
    map.Set("b", nullptr);
    EXPECT_EQ(map.GetCount(), 1);
    FObjectArray array;
    array.Replace(2, new Counted);
    FPointerMap index;
    index.Set("kept", kept);
    FPointerHash byId;
    byId.Insert(1, kept);
    // Five are alive: kept, refused, the replacement in the hash, the one under "a" and the one in
    // the array. The last three go with their containers at the end of the block.
    EXPECT_EQ(Counted::alive, 5);
  }
  // The one refused by the hash (key 0) and the one only indexed are alive.
  EXPECT_EQ(Counted::alive, 2);
  delete kept;
  delete refused;

  FObjectMap map;
  EXPECT_TRUE(map.GetKeys().IsEmpty());
  map.Set("b", new Counted);
  map.Set("a", new Counted);
  // The keys come in insertion order, so "b" is at the head although "a" sorts before it.
  const FStringList keys = map.GetKeys();
  EXPECT_EQ(keys.GetCount(), 2);
  EXPECT_EQ(keys.GetHead(), "b");
  EXPECT_NE(map.Get("a"), nullptr);
  EXPECT_EQ(map.Get("A"), nullptr);
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(Counted::alive, 0);
}

TEST_F(KeyedContainers, ObjectArrayReplacesGrowsAndMoves) {
  FObjectArray array;
  // Replacing past the end grows the array to index 5, which makes the size 6 and leaves null in
  // places 0 to 4. A negative index below changes nothing.
  EXPECT_EQ(array.Replace(5, &a), nullptr);
  EXPECT_EQ(array.GetSize(), 6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(array.GetAtOrNull(i), nullptr);
  EXPECT_EQ(array.GetAtOrNull(6), nullptr);
  EXPECT_EQ(array.GetAtOrNull(-1), nullptr);
  EXPECT_EQ(array.Replace(-1, &b), nullptr);
  EXPECT_EQ(array.GetSize(), 6);
  EXPECT_EQ(array.Replace(5, &b), &a);
  EXPECT_EQ(array.IndexOf(&b), 5);
  EXPECT_EQ(array.IndexOf(&c), -1);
  // TakeAt empties the place but keeps the size at 6. PopLast then returns that null and does
  // shorten the array, to 5. Taking b out matters too: it is a member of the fixture, and an
  // owning array must not delete it.
  EXPECT_EQ(array.TakeAt(5), &b);
  EXPECT_EQ(array.GetSize(), 6);
  EXPECT_EQ(array.PopLast(), nullptr);
  EXPECT_EQ(array.GetSize(), 5);
  array.RemoveAll();
  EXPECT_EQ(array.PopLast(), nullptr);

  // Moving sets the owner and deletes what was replaced.
  struct Owned : Counted {
    FObject* owner = nullptr;
    void SetOwner(FObject* o) override { owner = o; }
  };
  FObjectArray from, to;
  auto* moved = new Owned;
  from.Replace(1, moved);
  to.Replace(1, new Counted);
  to.Replace(3, new Counted);
  // Place 1 of the source replaces and deletes the object in place 1 of the target; place 3, which
  // the source does not reach, is untouched. Three objects were made and one deleted, so two
  // remain.
  to.MoveAllFrom(&from, &c);
  EXPECT_EQ(moved->owner, &c);
  EXPECT_EQ(to.GetAtOrNull(1), moved);
  EXPECT_NE(to.GetAtOrNull(3), nullptr);
  EXPECT_EQ(from.GetAtOrNull(1), nullptr);
  EXPECT_EQ(Counted::alive, 2);
  EXPECT_EQ(to.MoveElementFrom(nullptr, 0, &c), nullptr);

  to.ReplaceAndDelete(3, nullptr, FALSE);  // a null element needs force
  EXPECT_EQ(Counted::alive, 2);
  to.ReplaceAndDelete(3, nullptr, TRUE);
  EXPECT_EQ(Counted::alive, 1);
  to.DeleteAll();
  EXPECT_EQ(to.GetSize(), 0);
  EXPECT_EQ(Counted::alive, 0);
}
