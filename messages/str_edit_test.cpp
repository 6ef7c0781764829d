/*
 * Checks the editing functions on literal texts, mostly at their limits: ranges that start before
 * or run past the text, empty texts and cuts inside a two-byte character. In-place functions get a
 * named CString, and where the argument matters apart from the result it is checked as well.
 */
#include "messages/str_edit.h"

#include <gtest/gtest.h>

TEST(StrEdit, Cutting) {
  struct Mid {
    int start, count;
    // The pair -2, 4 loses two of its count before the text starts and gives "ab"; -5, 3 loses all
    // of it.
    const char* expected;
  } mids[] = {{-2, 4, "ab"}, {4, 10, "ef"}, {6, 1, ""}, {-5, 3, ""}, {1, 2, "bc"}, {0, 0, ""}};
  for (const auto& m : mids) {
    EXPECT_EQ(StrMid("abcdef", m.start, m.count), m.expected) << m.start << " " << m.count;
  }
  EXPECT_EQ(StrLeft("abc", 0), "");
  EXPECT_EQ(StrLeft("abc", -1), "");
  EXPECT_EQ(StrLeft("abc", 9), "abc");
  EXPECT_EQ(StrMidFrom("abc", -1), "abc");
  EXPECT_EQ(StrMidFrom("abc", 3), "");
  EXPECT_EQ(StrUpToChar("name.ext", '.'), "name");
  EXPECT_EQ(StrUpToChar("name", '.'), "name");
  // Searching from the end finds the second dot, so only "c" follows it.
  EXPECT_EQ(StrAfterChar("a.b.c", '.', true), "c");
  EXPECT_EQ(StrAfterChar("abc", '.'), "");
  EXPECT_EQ(StrAfterSubstring("Path: /tmp", "PATH: ", false), "/tmp");
}

TEST(StrEdit, CutsNeverSplitAUtf8Sequence) {
  const CString text("a\xC3\xA9z");  // "aéz", é being two bytes at 1 and 2
  EXPECT_EQ(StrLeft(text, 2), "a");
  EXPECT_EQ(StrMidFrom(text, 2), "\xC3\xA9z");
  // The two halves share the cut at 2, moved back to 1, and so join up to the original.
  EXPECT_EQ(StrLeft(text, 2) + StrMidFrom(text, 2), text);
  // The range from 1 to 2 ends inside the character; its end moves back to 1 and nothing is left.
  EXPECT_EQ(StrMid(text, 1, 1), "");
  EXPECT_EQ(StrMid(text, 1, 2), "\xC3\xA9");
  CString t(text);
  EXPECT_EQ(StrTakeLastChar(t), 'z');
  EXPECT_EQ(StrTakeLastChar(t), '\xC3');  // é is taken whole
  EXPECT_EQ(t, "a");
  CString s("ab\xC3\xA9");
  EXPECT_EQ(StrSetLastChar(s, 'x'), "abx");
  // Three characters in six bytes: two are overwritten, counted as characters, so one remains in
  // front of "12".
  CString overlay("\xC3\xA9\xC3\xA9\xC3\xA9");
  EXPECT_EQ(StrOverlayRight(overlay, "12"), "\xC3\xA9" "12");
}

TEST(StrEdit, SingleCharacters) {
  CString empty;
  EXPECT_EQ(StrTakeFirstChar(empty), '\0');
  EXPECT_EQ(empty, "");
  CString ab("ab");
  EXPECT_EQ(StrTakeFirstChar(ab), 'a');
  EXPECT_EQ(ab, "b");
  CString x;
  EXPECT_EQ(StrSetLastChar(x, 'x'), "x");
  CString y("ab");
  EXPECT_EQ(StrSetLastChar(y, 'x'), "ax");
  CString z("abc");
  // Position 3 is just past the end and must leave the text alone.
  EXPECT_EQ(StrSetCharAt(z, 3, 'x'), "abc");
  EXPECT_EQ(StrSetCharAt(z, 1, 'x'), "axc");
  struct Overlay {
    const char* pad;
    const char* source;
    // A source longer than the pad gives its first characters, and an empty pad stays empty.
    const char* expected;
  } overlays[] = {{"0000", "98", "0098"}, {"01", "5", "05"}, {"0000", "12345", "1234"}, {"", "12", ""}};
  for (const auto& o : overlays) {
    CString pad(o.pad);
    EXPECT_EQ(StrOverlayRight(pad, o.source), o.expected);
  }
}

TEST(StrEdit, TrimmingAndEnclosures) {
  CString blanks(" \t  ");
  EXPECT_EQ(StrTrim(blanks), "");
  // The byte 0xA0 is not ASCII white space, so it survives the trim on both sides.
  CString nbsp("\xA0x\xA0");
  EXPECT_EQ(StrTrim(nbsp), "\xA0x\xA0");
  struct TrimChar {
    const char* text;
    int keep;
    const char* expected;
  } trims[] = {{"0005", 1, "5"}, {"000", 1, "0"}, {"000", 0, ""}};
  for (const auto& t : trims) {
    CString text(t.text);
    EXPECT_EQ(StrTrimLeftChar(text, '0', t.keep), t.expected);
  }
  CString chars("-_a-b_-");
  EXPECT_EQ(StrTrimChars(chars, "-_"), "a-b");
  // Without a closing quote nothing is removed, and the trailing blank stays too, since the trim
  // belongs to the removal.
  CString quoted("\"abc ");
  EXPECT_EQ(StrStripQuotes(quoted), "\"abc ");
  CString quoted2("\" abc \"");
  EXPECT_EQ(StrStripQuotes(quoted2), "abc");
  CString brackets(" [x] ");
  EXPECT_EQ(StrStripBrackets(brackets), "[x]");
  // Brackets need no partner: the opening one goes alone and the trim follows.
  CString brackets2("[ x ");
  EXPECT_EQ(StrStripBrackets(brackets2), "x");
  CString parens("(a b");
  EXPECT_EQ(StrStripParentheses(parens, false), "a b");
  // The last character is a blank, so the closing parenthesis is not at the end and stays.
  EXPECT_EQ(StrWithoutParentheses("(x) "), "x) ");
  CString angles("< t >");
  EXPECT_EQ(StrStripAngleBrackets(angles), "t");
  EXPECT_EQ(StrTrimmedRight(" a "), " a");
  // The view trims as the copy does: ASCII white space only, at both ends.
  for (const char* text : {"", " ", "\t\r\n", " a b ", "\va\f", "\xC2\xA0x\xC2\xA0", "x"}) {
    EXPECT_EQ(CString(StrTrimmedView(text)), StrTrimmed(text)) << text;
  }
}

TEST(StrEdit, FilteringAndCase) {
  EXPECT_EQ(StrRemoveChars("a-b_c", "-_", true), "abc");
  EXPECT_EQ(StrKeepChars("aBc", "abc", false), "aBc");
  EXPECT_EQ(StrKeepChars("aBc", "abc", true), "ac");
  // Ignoring case also covers letters outside ASCII here: the capital \xC3\x89 matches the small
  // \xC3\xA9 in the set, while "t" is dropped.
  EXPECT_EQ(StrKeepChars("\xC3\x89t\xC3\xA9", "\xC3\xA9", false), "\xC3\x89\xC3\xA9");
  EXPECT_EQ(StrAlphanumericOnly("A-1 \xC3\xA9z"), "A1z");
  CString hours("12H30H");
  EXPECT_EQ(StrMoveCharToEnd(hours, 'H'), "1230H");
  CString commas("a,b,,c");
  EXPECT_EQ(StrRemoveChar(commas, ','), "abc");
  // The case functions change letters outside ASCII as well, unlike the first letter in
  // StrCapitaliseWord.
  EXPECT_EQ(StrUpper("z\xC3\xBCrich"), "Z\xC3\x9CRICH");
  EXPECT_EQ(StrLower("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
  struct Word {
    const char* word;
    // "AND" is lowered before it is looked up among the small words. The last word starts with a
    // byte outside ASCII, so its first letter is not raised.
    const char* expected;
  } words[] = {{"", ""},       {"AND", "and"},       {"an", "an"},     {"zurich", "Zurich"},
               {"Paris", "Paris"}, {"LONDON", "London"}, {"The", "the"}, {"\xC3\xA9lan", "\xC3\xA9lan"}};
  for (const auto& w : words) EXPECT_EQ(StrCapitaliseWord(w.word), w.expected) << w.word;
}
