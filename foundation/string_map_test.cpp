/*
 * Checks the map's rules for keys, empty values and the current value, then the cursor's order and
 * its restart after a finished walk. Walk turns a whole pass into "key=value" texts, so a single
 * comparison covers order, content and where the pass ends.
 */
#include "foundation/string_map.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// The guard stops a walk that would never end, so such a fault fails the comparison instead of
// hanging the run. A pass that ends by itself leaves the cursor ready to start again.
Texts Walk(FStringMapCursor& cursor) {
  Texts seen;
  for (int guard = 0; cursor.Next() && guard < 100; ++guard) {
    seen.push_back(cursor.GetKey().str() + "=" + cursor.GetValue().str());
  }
  return seen;
}

}  // namespace

TEST(StringMap, EntriesAndTheCurrentValue) {
  FStringMap map;
  // Refused for its empty key, so "refused" does not become the current value either.
  map.Set("", "refused", TRUE);
  map.Set("a", "x", TRUE);
  map.Set("b", "", FALSE);               // an empty value is stored
  map.SetEntry("c", "", FALSE, FALSE);   // unless empty values are refused
  EXPECT_EQ(map.GetCount(), 2);
  EXPECT_TRUE(map.HasKey("b"));
  EXPECT_FALSE(map.HasKey("c"));
  EXPECT_FALSE(map.HasKey("A"));  // keys compare exactly
  EXPECT_EQ(map.GetCurrentValue(), "x");
  EXPECT_EQ(map.GetValue(""), "");

  map.SetIntValue("n", -42);
  map.Set("r", "2.5", FALSE);
  EXPECT_EQ(map.GetValue("n"), "-42");
  EXPECT_EQ(map.GetIntValue("r", 0), 3);
  // "b" is present but empty, which counts as no number and gives the default. For the same reason
  // it equals no text below, not even an empty one.
  EXPECT_EQ(map.GetIntValue("b", 9), 9);
  EXPECT_TRUE(map.ValueEquals("a", "X", FALSE));
  EXPECT_FALSE(map.ValueEquals("a", "X", TRUE));
  EXPECT_FALSE(map.ValueEquals("b", "", FALSE));
  EXPECT_EQ(map.GetLabelledValue("pilot name"), "");
  map.Set("pilot name", "Ann", FALSE);
  EXPECT_EQ(map.GetLabelledValue("pilot name"), "Pilot Name: Ann");

  FStringMap other;
  other.Set("z", "y", TRUE);
  // Entries are added without becoming current, so "y" stays. The copy below starts with no
  // current value and therefore takes "x".
  other.AddAll(map);
  EXPECT_EQ(other.GetCurrentValue(), "y");  // an own current value is kept
  EXPECT_EQ(other.GetValue("a"), "x");
  FStringMap copy(map);
  EXPECT_EQ(copy.GetCurrentValue(), "x");
  EXPECT_EQ(copy.GetCount(), map.GetCount());

  EXPECT_EQ(map.Remove("a"), "x");
  // The current value was "x", the value just removed, so it is emptied with it.
  EXPECT_EQ(map.GetCurrentValue(), "");
  EXPECT_FALSE(map.HasKey("a"));
  EXPECT_EQ(map.Remove("a"), "");

  map.GetItem().SetName("headers");
  EXPECT_EQ(map.GetDisplayName(), "headers");
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
}

TEST(StringMap, CursorWalksInOrderThenStartsAgain) {
  FStringMap map;
  for (const char* key : {"q", "b", "x"}) map.Set(key, CString(key) + "!", FALSE);
  map.Set("b", "again", FALSE);  // a replaced value keeps its place
  FStringMapCursor cursor(map);
  EXPECT_EQ(Walk(cursor), (Texts{"q=q!", "b=again", "x=x!"}));
  // The call that ended the walk also cleared the key, and the second walk yields all three
  // entries again without a Reset.
  EXPECT_EQ(cursor.GetKey(), "");
  EXPECT_EQ(Walk(cursor), (Texts{"q=q!", "b=again", "x=x!"}));

  FStringMap empty;
  FStringMapCursor none(empty);
  EXPECT_FALSE(none.Next());
  EXPECT_FALSE(none.Next());
}

TEST(StringMap, AWalkEndsWhateverTheKeys) {
  // An empty key, which Store lets in, visited last once made the walk start over for ever.
  FStringMap map;
  map.Set("a", "1", FALSE);
  // Set would refuse the empty key, so Store is the way to get one in. Added last, it is the final
  // entry of the walk, and in the next map it is the only one.
  map.Store("", "empty");
  FStringMapCursor cursor(map);
  EXPECT_EQ(Walk(cursor), (Texts{"a=1", "=empty"}));
  FStringMap only;
  only.Store("", "alone");
  FStringMapCursor single(only);
  EXPECT_EQ(Walk(single), (Texts{"=alone"}));
  cursor.Reset();
  EXPECT_TRUE(cursor.Next());
  EXPECT_EQ(cursor.GetKey(), "a");
}
