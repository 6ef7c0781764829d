/*
 * Checks the extracting and replacing functions by their results, the positions they report and
 * the texts they leave behind. One case needs a test run that records message boxes, because equal
 * delimiters report a logic error. Texts are assigned anew between cases, since the functions
 * change them.
 */
#include "messages/str_extract.h"

#include <string>

#include <gtest/gtest.h>

#include "messages/test_run.h"

TEST(StrExtract, DelimitedTexts) {
  int open = 0;
  int close = 0;
  EXPECT_EQ(StrFindSubstring("f(a(b)c)d", '(', ')', 0, open, close), "a(b)c");
  EXPECT_EQ(open, 1);
  EXPECT_EQ(close, 7);
  // The search begins after position 1, so the group at 0 is passed over.
  EXPECT_EQ(StrFindSubstring("(x) (y)", '(', ')', 1, open, close), "y");  // the first after the start
  EXPECT_EQ(open, 4);
  // The inner group closes but the outer one does not, which leaves the depth at 1 at the end of
  // the text.
  EXPECT_EQ(StrFindSubstring("f(a(b)c", '(', ')', 0, open, close), "");
  EXPECT_EQ(close, -1);
  EXPECT_EQ(StrFindSubstring("none", '(', ')', 0, open, close), "");
  EXPECT_EQ(open, -1);
  // A bracket at the very start (it once sent the search round the same bracket for ever).
  EXPECT_EQ(StrFindSubstring("(a(b)c)d", '(', ')', 0, open, close), "a(b)c");
  EXPECT_EQ(close, 6);
  EXPECT_EQ(StrFindSubstring("(a", '(', ')', 0, open, close), "");
  EXPECT_EQ(close, -1);

  messages_testing::LoggedRun logged;
  // The value 9 is neither a result nor the -1 for none, so it shows whether the call wrote to the
  // positions.
  open = close = 9;
  EXPECT_EQ(StrFindSubstring("'a'", '\'', '\'', 0, open, close), "");
  EXPECT_EQ(open, 9);  // not set
  ASSERT_EQ(logged.app->Boxes().size(), 1u);
  EXPECT_NE(logged.app->Boxes()[0].text.find("Str:FndSub1:E001"), std::string::npos);
}

TEST(StrExtract, BracketedGroups) {
  // The innermost group goes first, and the outer brackets stay in the text.
  CString text = "a(b(c)d)e";
  EXPECT_EQ(StrExtractBracketed(text, '(', ')'), "c");
  EXPECT_EQ(text, "a(bd)e");
  text = "a(b";
  EXPECT_EQ(StrExtractBracketed(text, '(', ')'), "");
  EXPECT_EQ(text, "a(b");
  text = "(b)()(c)";
  EXPECT_EQ(StrRemoveBracketed(text, '(', ')'), "(c)");  // the empty group ends the removal
  text = "x [1] [2] y";
  // Only the groups go, so the three blanks around them are left side by side.
  EXPECT_EQ(StrRemoveBracketed(text, '[', ']'), "x   y");
}

TEST(StrExtract, PartsBeforeAndAtTheEnd) {
  EXPECT_EQ(StrBeforeText("abc", "x", true), "");
  EXPECT_EQ(StrBeforeChar("abc", 'x'), "abc");
  EXPECT_EQ(StrBeforeText("abXc", "x", false), "ab");
  EXPECT_EQ(StrBeforeChar("ab,c", ','), "ab");
  EXPECT_EQ(StrRight("abc", 2), "bc");
  EXPECT_EQ(StrRight("abc", 0), "");
  EXPECT_EQ(StrRight("abc", 7), "abc");
  // Byte 2 lies inside the two-byte character, so the result starts at 1 and has 6 bytes.
  EXPECT_EQ(StrRight("Z\xC3\xBCrich", 5), "\xC3\xBCrich");
  EXPECT_EQ(StrMidAsInt("x2.5y", 1, 3), 3);
  // Halves round away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
  EXPECT_EQ(StrMidAsInt("-2.5", 0, 4), -3);
  EXPECT_EQ(StrMidAsInt("abc", 0, 3), 0);
  EXPECT_EQ(StrMidAsInt("T1234", 1, 2), 12);
}

TEST(StrExtract, ReplacingRanges) {
  CString text = "abcdef";
  EXPECT_EQ(StrReplaceRange(text, 1, 2, "XYZ", false), 3);
  EXPECT_EQ(text, "aXYZde");
  text = "abcdef";
  EXPECT_EQ(StrReplaceRange(text, 1, 2, "XYZ", true), 3);
  EXPECT_EQ(text, "aXYZdef");
  text = "abcdef";
  // Nothing is left of the text, and the position is 0, not -1.
  EXPECT_EQ(StrReplaceRange(text, 0, 5, "", true), 0);
  EXPECT_EQ(text, "");
  text = "abcdef";
  EXPECT_EQ(StrOverwriteAt(text, 2, "XY", false), 3);
  EXPECT_EQ(text, "abXYef");
  text = "abcdef";
  StrOverwriteAt(text, 2, "", true);
  EXPECT_EQ(text, "abdef");  // an empty text removes one character

  text = "  Task: 12 ";
  // The prefix is compared before any trimming, so it has to include the two leading blanks.
  EXPECT_EQ(StrRemovePrefix(text, "  task:", false), "12");
  text = "Leg 3 km";
  EXPECT_EQ(StrRemoveSuffix(text, "KM", true), "Leg 3 km");
  // The blank in front of "km" is not part of the suffix; the trim removes it.
  EXPECT_EQ(StrRemoveSuffix(text, "KM", false), "Leg 3");
}
