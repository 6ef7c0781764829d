/*
 * Pins down the results of the read-only string functions, mostly at their edges: empty texts,
 * positions outside the text and letters of more than one byte. Accented letters are written as
 * escaped UTF-8 bytes, so an expected position is a byte offset. The tests share no state. Within
 * a test the order matters where a buffer or an output variable is reused, as the values left by
 * one call are what the next one has to overwrite.
 */
#include "messages/str_search.h"

#include <gtest/gtest.h>

#include <cstring>



// The padded length counts one byte beyond the text: "abc" needs 3 + 1 = 4 and stays at 4, while
// "abcd" needs 5 and goes up to 8. In each row the buffer length is 4 more than that. The last
// index of an empty text is 0, not -1.
TEST(StrSearch, LengthsAndStoredSizes) {
  struct Case {
    const char* text;
    int padded, bufLen, lastIndex;
  } cases[] = {{"", 4, 8, 0}, {"abc", 4, 8, 2}, {"abcd", 8, 12, 3}, {"abcdefg", 8, 12, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrPaddedLength(c.text), c.padded);
    EXPECT_EQ(StrGetBufLen(c.text), c.bufLen);
    EXPECT_EQ(StrLastIndex(c.text), c.lastIndex);
  }
  EXPECT_EQ(StrResolveLength("abc", -1), 3);
  EXPECT_EQ(StrResolveLength("abc", 2), 2);
  // Clamping stops at the last character, 2, and not at the length, 3.
  EXPECT_EQ(StrClampPosition("abc", 9), 2);
  EXPECT_EQ(StrClampPosition("abc", -4), 0);
}

TEST(StrSearch, CopyToBufferZeroFillsAndNeverSplitsACharacter) {
  char buffer[4];
  EXPECT_FALSE(StrCopyToBuffer("abcdef", buffer, 4));
  // Four bytes fill the buffer with no room for a terminator, so the contents are compared with
  // memcmp and not as a C string.
  EXPECT_EQ(std::memcmp(buffer, "abcd", 4), 0);
  // The buffer still holds "abcd" here, so the two zero bytes expected next show that the tail is
  // really cleared.
  EXPECT_TRUE(StrCopyToBuffer("ab", buffer, 4));
  EXPECT_EQ(std::memcmp(buffer, "ab\0\0", 4), 0);
  // "abcé" is 5 bytes: the two bytes of é either both fit or neither does.
  EXPECT_FALSE(StrCopyToBuffer("abc\xC3\xA9", buffer, 4));
  EXPECT_EQ(std::memcmp(buffer, "abc\0", 4), 0);
}

TEST(StrSearch, SingleCharacters) {
  EXPECT_EQ(StrCharAt("abc", 3), '#');
  EXPECT_EQ(StrCharAt("abc", -1), '#');
  // The '#' given for a position outside the text compares like a real character, so a match on
  // '#' does not prove that the position exists.
  EXPECT_TRUE(StrCharAtEquals("abc", 5, '#'));
  // Position 0 of an empty text matches '\0' here, in line with StrFirstChar giving '\0' for it.
  EXPECT_TRUE(StrCharAtEquals("", 0, '\0'));
  EXPECT_EQ(StrFirstChar(""), '\0');
  EXPECT_EQ(StrLastChar(""), '\0');
  EXPECT_TRUE(StrStartsWithChar("", '\0'));
  EXPECT_FALSE(StrStartsWithChar("", 'a'));
  EXPECT_FALSE(StrEndsWithSpace("a\xA0"));  // byte 160 is not white space
  EXPECT_TRUE(StrEndsWithSpace("a\t"));
  EXPECT_TRUE(StrHasParentheses("(x)"));
  EXPECT_FALSE(StrHasParentheses("("));
  EXPECT_TRUE(StrHasBrackets("[x]"));
  EXPECT_TRUE(StrCharAtIsOneOf("abc", 7, "#"));
  EXPECT_TRUE(StrIsSingleLetter("x"));
  EXPECT_FALSE(StrIsSingleLetter("\xC3\xA9"));
  // A letter outside ASCII is one character for set membership.
  EXPECT_TRUE(StrFirstIsOneOf("\xC3\xA9t\xC3\xA9", "\xC3\xA9"));
  // é (C3 A9) and è (C3 A8) share their first byte, so a byte-by-byte lookup would wrongly report
  // a match.
  EXPECT_FALSE(StrFirstIsOneOf("\xC3\xA9t\xC3\xA9", "\xC3\xA8"));
  EXPECT_TRUE(StrLastIsOneOf("caf\xC3\xA9", "x\xC3\xA9"));
}

TEST(StrSearch, ClassesAndSets) {
  // An empty text fails the letter, digit and set checks but passes the white space and upper case
  // ones. Callers that need content must test for emptiness themselves in the latter two cases.
  EXPECT_FALSE(StrIsDigits(""));
  EXPECT_FALSE(StrIsLetters(""));
  EXPECT_FALSE(StrConsistsOf("", "abc"));
  EXPECT_TRUE(StrIsWhiteSpace(""));
  EXPECT_TRUE(StrIsUpperCase(""));
  EXPECT_TRUE(StrIsDigits("0123"));
  EXPECT_FALSE(StrIsLetters("ab\xC3\xA9"));  // classes are ASCII only
  // No match gives the length, 3, unlike the character and substring searches, which give -1.
  EXPECT_EQ(StrFindFirstOf("abc", "xyz"), 3);
  EXPECT_FALSE(StrContainsAnyOf("abc", "xyz"));
  EXPECT_EQ(StrFindFirstOf("ab-c", "-_"), 2);
  // The two lists fix exactly which forms pass: "X" and "XIX" do, "XX" and "XL" do not. A general
  // Roman numeral parser would break these expectations.
  for (const char* yes : {"XIV", "X", "I", "IX", "XIX", "XXXXXIX"}) EXPECT_TRUE(StrIsRomanNumeral(yes)) << yes;
  for (const char* no : {"XX", "XXX", "XL", "L", "C", "M", "xiv", ""}) EXPECT_FALSE(StrIsRomanNumeral(no)) << no;
}

TEST(StrSearch, CharacterSearch) {
  // The terminator does not count as part of the text, from either end.
  EXPECT_EQ(StrFindChar("abc", '\0'), -1);
  EXPECT_EQ(StrFindChar("abc", '\0', true), -1);
  EXPECT_EQ(StrFindChar("", 'a'), -1);
  EXPECT_EQ(StrFindChar("a.b.c", '.', true), 3);
  EXPECT_EQ(StrFindCharAfter("a.b.c", '.', 0), 1);
  // The search begins behind the given position: the point at 1 is skipped and the one at 3 is
  // found. Passing each result back in therefore walks through all occurrences.
  EXPECT_EQ(StrFindCharAfter("a.b.c", '.', 1), 3);
  EXPECT_EQ(StrFindCharAfter("a.b.c", '.', 3), -1);
  EXPECT_EQ(StrPointPosition("12.345"), 2);
  EXPECT_EQ(StrDecimalPlaces("12.345"), 3);
  // Without a point its position is the length, as if the point stood behind the last digit, which
  // goes with 0 decimal places.
  EXPECT_EQ(StrPointPosition("12"), 2);
  EXPECT_EQ(StrDecimalPlaces("12"), 0);
  // A byte that only occurs inside a UTF-8 sequence is never found there.
  EXPECT_EQ(StrFindChar("\xC3\xA9", '\xA9'), -1);
  EXPECT_EQ(StrCountChar("\xC3\xA9\xC3\xA9", '\xC3'), 0);
  EXPECT_EQ(StrCountChar("a,b,,c", ','), 3);
}

TEST(StrSearch, SubstringSearchWithCaseFlag) {
  EXPECT_EQ(StrFind("abc", "", true), 0);
  EXPECT_EQ(StrFind("abc", "", false), 0);
  EXPECT_EQ(StrFind("xAbc", "ab", false), 1);
  EXPECT_EQ(StrFind("xAbc", "ab", true), -1);
  // The two sequences are C3 9C and C3 BC, so the match depends on folding whole characters and
  // not single ASCII bytes.
  EXPECT_EQ(StrFind("Z\xC3\x9CRICH", "\xC3\xBC", false), 1);  // Ü found as ü, ignoring case
  EXPECT_EQ(StrFind("Z\xC3\x9CRICH", "\xC3\xBC", true), -1);
  // "é" is C3 A9 and "©" is C2 A9: a search for © must not match the tail of é.
  EXPECT_EQ(StrFind("\xC3\xA9\xC2\xA9", "\xA9", true), -1);
  EXPECT_TRUE(StrContains("Flight Report", "REPORT", false));
}

TEST(StrSearch, BracketPairFindsTheInnermostClosedGroup) {
  int start = 0, end = 0;
  // A failed search still writes start: it holds the unclosed opening character at 1. Only the
  // return value tells whether the pair is valid.
  EXPECT_FALSE(StrFindBracketPair("a(b", '(', ')', start, end));
  EXPECT_EQ(start, 1);
  // The first closing character, at 5, ends the search and pairs with the nearest opening one
  // before it, at 3. The outer group starting at 1 is not reported.
  EXPECT_TRUE(StrFindBracketPair("a(b(c)d)e", '(', ')', start, end));
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 5);
  EXPECT_FALSE(StrFindBracketPair("abc", '(', ')', start, end));
  EXPECT_EQ(start, -1);
  EXPECT_FALSE(StrFindBracketPair("(a(b", '(', ')', start, end));
  EXPECT_EQ(start, 2);  // left on the last opening character seen
}

TEST(StrSearch, ComparisonWithCaseFlag) {
  EXPECT_TRUE(StrEquals("", "", true));
  EXPECT_TRUE(StrEquals("ABC", "abc", false));
  EXPECT_FALSE(StrEquals("ABC", "abc", true));
  EXPECT_TRUE(StrEquals("\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", false));  // ÉTÉ and été
  // In ASCII 'Z' (5A) lies before '_' (5F) and 'z' (7A) behind it. The order flips when case is
  // ignored, so letters must be folded to lower case; folding to upper case would also put "a"
  // before "_".
  EXPECT_TRUE(StrLess("Z", "_", true));
  EXPECT_TRUE(StrLess("_", "Z", false));
  EXPECT_TRUE(StrLess("_", "a", true));
  EXPECT_TRUE(StrLess("_", "a", false));
  EXPECT_FALSE(StrGreater("abc", "ABC", false));
  EXPECT_FALSE(StrLess("abc", "ABC", false));
  EXPECT_TRUE(StrLess("ab", "abc", true));  // the text that ends first sorts first
  // Comparing bytes as signed char would make C3 negative and sort é before z.
  EXPECT_TRUE(StrGreater("\xC3\xA9", "z", false));
  // A suffix longer than the text must give false without a start position below 0 being used.
  EXPECT_FALSE(StrEndsWith("ab", "xab", true));
  EXPECT_FALSE(StrEndsWith("ab", "xab", false));
  EXPECT_TRUE(StrEndsWith("ab", "", true));
  EXPECT_TRUE(StrEndsWith("Task.WPT", ".wpt", false));
  EXPECT_FALSE(StrEndsWith("Task.WPT", ".wpt", true));
}
