/*
 * Pins the joining, enclosing and text-making rules by small tables and single examples. Several
 * checks run on one string in sequence, so each starts from what the previous call left. The
 * string-table tests rely on the texts behind a few real ids, and the marked-line test on a fixed
 * clock.
 */
#include "messages/str_build.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"

TEST(StrBuild, AppendWordJoinsWithOneBlankAndSkipsEmptyParts) {
  struct Case {
    const char* target;
    const char* part;
    const char* expected;
  } cases[] = {{"", " x", " x"}, {"a ", "x", "a x"}, {"a", " x", "a x"}, {"a", "", "a"}, {"a", "b", "a b"}};
  for (const auto& c : cases) {
    CString target(c.target);
    // Both the returned text and the target are compared, since the function changes its target in
    // place.
    EXPECT_EQ(StrAppendWord(target, c.part), c.expected);
    EXPECT_EQ(target, c.expected);
  }
  // The empty part adds no blank, and the one after "b" is not doubled.
  EXPECT_EQ(StrJoin("a", "", "b ", "c"), "a b c");
  EXPECT_EQ(StrJoin("", "", "", "", "", "", "", ""), "");
  EXPECT_EQ(StrJoin("", "b"), "b");
  EXPECT_EQ(StrConcatWord("a", "b"), "a b");
  EXPECT_EQ(StrJoinInts(-3, 4), "-3 4");
  CString n("count");
  // The smallest int is written as a subtraction because 2147483648 does not fit an int.
  EXPECT_EQ(StrAppendNumber(n, -2147483647 - 1), "count -2147483648");
}

TEST(StrBuild, SeparatorsAreNeverDoubled) {
  struct Case {
    const char* target;
    const char* part;
    char separator;
    const char* expected;
  } cases[] = {{"a", "b", ',', "a,b"},   {"a,", "b", ',', "a,b"}, {"a", ",b", ',', "a,b"},
               {"a,", ",b", ',', "a,,b"}, {"a", "b", '\xFF', "ab"}, {"", "b", ',', "b"},
               {"a", "", ',', "a"}};
  // The fourth case shows the limit of the rule: two separators already present both stay.
  for (const auto& c : cases) {
    CString target(c.target);
    EXPECT_EQ(StrAppendSeparated(target, c.part, c.separator), c.expected) << c.target << "|" << c.part;
  }
  CString joined("a");
  EXPECT_EQ(StrAppendJoined(joined, "b", " - "), "a - b");
  // An empty part leaves even the separator out, so the text from the line before is unchanged.
  EXPECT_EQ(StrAppendJoined(joined, "", " - "), "a - b");
  CString empty;
  EXPECT_EQ(StrAppendJoined(empty, "b", " - "), "b");
  CString folder("b");
  EXPECT_EQ(StrPrependSeparated(folder, "a", '\\'), "a\\b");
  CString folder2("\\b");
  EXPECT_EQ(StrPrependSeparated(folder2, "a", '\\'), "a\\b");
  // The literal is split because a hex escape would otherwise swallow the following b as another
  // digit.
  EXPECT_EQ(StrConcatSeparated("a", "b", '\xFF'), "a\xFF" "b");  // 255 is an ordinary separator here
  EXPECT_EQ(StrConcatSeparated("a/", "b", '/'), "a/b");
  EXPECT_EQ(StrConcatSeparated("", "b", '/'), "b");
}

TEST(StrBuild, Enclosing) {
  EXPECT_EQ(StrParenthesised("", false), "()");
  EXPECT_EQ(StrParenthesised("", true), "");
  EXPECT_EQ(StrInParentheses(""), "()");
  EXPECT_EQ(StrQuoted("x", true), "'x'");
  EXPECT_EQ(StrEnclosed("x", "**", false), "**x**");
  EXPECT_EQ(StrAngleBracket("x", ""), "<x>");
  EXPECT_EQ(StrAngleBracket("x", "p"), "<p x>");
  // The angle brackets stay around an empty text, and no blank is left for the missing prefix.
  EXPECT_EQ(StrAngleBracket("", ""), "<>");
}

TEST(StrBuild, MakingTexts) {
  const char bytes[] = {'A', 'B', '\0', 'C', 'D', 'E', 'F', 'G'};
  EXPECT_EQ(StrFromBuffer(bytes, 8), "AB");
  // The count of 3 stops before the literal's own NUL.
  EXPECT_EQ(StrFromBuffer("ABC", 3), "ABC");
  EXPECT_EQ(StrFromBuffer(nullptr, 3), "");
  // The range starts behind the NUL at index 2, so that one does not cut it short.
  EXPECT_EQ(StrFromRange(bytes + 3, bytes + 5), "CD");
  // A range whose end lies before its start is empty.
  EXPECT_EQ(StrFromRange(bytes + 5, bytes + 3), "");
  const unsigned char raw[] = {65, 0, 10, 200, 66};
  // The NUL, the line feed and the byte 200 each become one dot, so five bytes stay five
  // characters.
  EXPECT_EQ(StrFromBytesPrintable(raw, 5, '.'), "A...B");
  EXPECT_EQ(StrRepeatChar('-', 0), "");
  EXPECT_EQ(StrRepeat("ab", 3), "ababab");
  EXPECT_EQ(StrRepeat("ab", -1), "");
  CString kv;
  EXPECT_EQ(StrKeyValue(kv, "Key", "v"), "Key=v");
  CString line("a");
  EXPECT_EQ(StrAppendLine(line, "b"), "ab\r\n");
}

// An importer's header text is built by thousands of appends: each must give back the target
// itself, never a copy of all that was built so far.
TEST(StrBuild, AppendingGivesBackTheTargetItself) {
  CString text("a");
  EXPECT_EQ(&StrAppend(text, "b"), &text);
  EXPECT_EQ(&StrAppendChar(text, 'c'), &text);
  EXPECT_EQ(&StrAppendWithBlank(text, "d"), &text);
  EXPECT_EQ(&StrAppendLine(text, "e"), &text);
  EXPECT_EQ(&StrAppendParagraph(text, "f"), &text);
  // The blank comes from StrAppendWithBlank. The two CR LF pairs in a row are the end of the line
  // "e" and the start of the paragraph.
  EXPECT_EQ(text, "abcd e\r\n\r\nf\r\n");
}

TEST(StrBuild, StringTableTexts) {
  EXPECT_EQ(StrLoad(0), "");
  // An id without a text loads as empty, just as 0 does.
  EXPECT_EQ(StrLoad(4000000000u), "");
  EXPECT_EQ(StrLoad(10106), "null");
  EXPECT_EQ(StrLoadUpper(10106), "NULL");
  EXPECT_EQ(StrFormatId1(10339, "Items Report"), "End of Items Report");
  // A value holding a placeholder is taken as it is.
  EXPECT_EQ(StrFormatId1(10339, "%2 and %1"), "End of %2 and %1");
  // With no template there is nowhere to put the value, so the result is empty rather than "x".
  EXPECT_EQ(StrFormatId1(4000000000u, "x"), "");
  // The 0 in the middle loads as an empty text and leaves a single blank between the other two.
  EXPECT_EQ(StrJoinIds(10106, 0, 10180), "null empty");
  // Other ids in turn, and the first again: the join kept is the one asked for.
  EXPECT_EQ(StrJoinIds(10180, 10106), "empty null");
  EXPECT_EQ(StrJoinIds(10106, 0, 10180), "null empty");
}

TEST(StrBuild, MarkedLines) {
  EXPECT_EQ(StrMarkedLine("x", '-', false), "----  x");
  platform::SetFixedTimeZone(0);
  // The clock counts milliseconds: 50639 seconds after midnight is 14:03:59, and the zone of 0
  // keeps local time the same.
  platform::SetFixedClock((14 * 3600 + 3 * 60 + 59) * 1000LL);
  EXPECT_EQ(StrMarkedLine("Saving file", '/', true), "////  14:03:59 Saving file");
  EXPECT_EQ(StrPrefixedLine("E0502  Error detail: x", "/--/", true), "/--/  14:03:59 E0502  Error detail: x");
  // The real clock is put back so that later tests do not run on the fixed time.
  platform::ResetClock();
}
