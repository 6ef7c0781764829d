/*
 * Checks replacing by text, by character, by parallel lists and by definitions. Several checks
 * reuse one text that the call before has changed, so their order matters. The logic errors are
 * read back from the message boxes and the log of a LoggedRun.
 */
#include "messages/str_replace.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/definition_list.h"
#include "foundation/pointer_list.h"
#include "foundation/string_list.h"
#include "messages/test_run.h"

namespace {

// StrReplaceText needs a text it can change, so the literal is copied into a local one first.
CString Replaced(const char* text, const char* search, const char* replacement, bool caseSensitive = true,
                 bool allowEmpty = false) {
  CString t = text;
  return StrReplaceText(t, search, replacement, caseSensitive, allowEmpty);
}

FStringList List(std::initializer_list<const char*> texts) {
  FStringList list;
  for (const char* t : texts) list.AddTail(t);
  return list;
}

}  // namespace

TEST(StrReplace, TextsLeftToRightWithoutRescanning) {
  EXPECT_EQ(Replaced("aaa", "aa", "b"), "ba");
  // Would never end if the inserted "aa" were searched again.
  EXPECT_EQ(Replaced("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(Replaced("a-b-c", "-", ""), "a-b-c");  // an empty replacement needs allowEmpty
  EXPECT_EQ(Replaced("a-b-c", "-", "", true, true), "abc");
  EXPECT_EQ(Replaced("Km and KM", "km", "m", false), "m and m");
  EXPECT_EQ(Replaced("abc", "", "x"), "abc");
  CString text = "a, b";
  EXPECT_EQ(StrReplaceTextByChar(text, ", ", ';', true), "a;b");
  // NUL is no replacement character, so the text from the line above stays.
  EXPECT_EQ(StrReplaceTextByChar(text, ";", '\0', true), "a;b");
  text = "a\tb\tc";
  EXPECT_EQ(StrReplaceChar(text, '\t', "  "), "a  b  c");
  EXPECT_EQ(StrReplaceChar(text, ' ', ""), "abc");
  text = "Z\xC3\xBCrich";
  // \xBC is the second byte of the letter, not a character of its own.
  EXPECT_EQ(StrReplaceChar(text, '\xBC', "x"), "Z\xC3\xBCrich");  // never inside a letter
}

TEST(StrReplace, ParallelLists) {
  CString text = "x and y";
  FStringList search = List({"x", "y"});
  FStringList replacements = List({"1", "2"});
  EXPECT_EQ(StrReplace(text, &search, &replacements, true), "1 and 2");
  // A missing list, like the empty one below, changes nothing. The text is still the result of the
  // first call.
  EXPECT_EQ(StrReplace(text, nullptr, &replacements, true), "1 and 2");
  FStringList none;
  EXPECT_EQ(StrReplace(text, &search, &none, true), "1 and 2");

  messages_testing::LoggedRun logged;
  text = "x and y";
  FStringList shortList = List({"1"});
  // "y" has no partner in the shorter list and stays, which is reported as E002A.
  EXPECT_EQ(StrReplace(text, &search, &shortList, true), "1 and y");  // what was done stays
  FStringList longList = List({"1", "2", "3"});
  text = "x and y";
  // Both search texts are served. The unused "3" is reported as E002B.
  EXPECT_EQ(StrReplace(text, &search, &longList, true), "1 and 2");
  FStringList emptySearch = List({"x", "", "y"});
  text = "x and y";
  // Stops at the empty search text, so "y" is not replaced although it has a partner.
  EXPECT_EQ(StrReplace(text, &emptySearch, &longList, true), "1 and y");
  const auto boxes = logged.app->Boxes();
  // One box for each of the three faulty calls, in the order of the calls.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_NE(boxes[0].text.find("Str:Rep2:E002A"), std::string::npos);
  EXPECT_NE(boxes[1].text.find("Str:Rep2:E002B"), std::string::npos);
  EXPECT_NE(boxes[2].text.find("Str:Rep2:E001"), std::string::npos);
  // The text is logged as it stood after the first replacement, followed by both lists with their
  // counts.
  EXPECT_NE(logged.LogBytes().find("Error detail: '1 and y' <[2] ('x','y')> <[1] ('1')>"), std::string::npos)
      << logged.LogBytes();
}

TEST(StrReplace, ListsWithSeveralElements) {
  EXPECT_FALSE(ListHasSeveral(List({"a"})));
  EXPECT_TRUE(ListHasSeveral(List({"a", "b"})));
  FPointerList pointers;
  EXPECT_FALSE(ListHasSeveral(pointers));
}

TEST(StrReplace, WordsFromDefinitions) {
  // The definition of "m" has an empty field 1, which counts as no replacement.
  const FDefinitionList units = FDefinitionList::FDefinitionListFromText("(km,kilometres),(ft,feet),(m,)", 0);
  CString text = "5 km or 10 FT in m";
  EXPECT_EQ(StrSubstituteWords(text, &units, " ", false), "5 kilometres or 10 feet in m");  // an empty field keeps the word
  text = "5 km or 10 FT";
  // Compared exactly, "FT" is not the key "ft" and stays.
  EXPECT_EQ(StrSubstituteWords(text, &units, " ", true), "5 kilometres or 10 FT");
  text = "a,,b,";
  // No definitions are needed to collapse separators.
  EXPECT_EQ(StrSubstituteWords(text, nullptr, ",", true), "a,b");  // runs collapse, the last goes
  text = "km/ft km";
  // Either character of the set ends a word, and the one found is put back.
  EXPECT_EQ(StrSubstituteWords(text, &units, "/ ", true), "kilometres/feet kilometres");
}
