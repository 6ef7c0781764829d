/*
 * Checks CString through its public calls: searching and cutting, case mapping, editing in place,
 * NUL bytes inside the text, and tokenizing. The tests share no state; each builds its own
 * strings. Offsets and lengths in the expectations count bytes.
 */
#include "platform/core/cstring.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CString, SearchAndExtraction) {
  CString s("Flight to the hills");
  EXPECT_EQ(s.Find('t'), 5);
  EXPECT_EQ(s.Find("the"), 10);
  EXPECT_EQ(s.Find("zzz"), -1);
  EXPECT_EQ(s.ReverseFind('l'), 17);
  EXPECT_EQ(s.Left(6), "Flight");
  EXPECT_EQ(s.Mid(14), "hills");
  EXPECT_EQ(s.Mid(7, 2), "to");
  EXPECT_EQ(s.Right(5), "hills");
  // A start past the end or a negative count gives an empty string instead of throwing.
  EXPECT_EQ(s.Mid(100), "");
  EXPECT_EQ(s.Left(-3), "");
}

TEST(CString, CaseCoversAsciiAndLatin1) {
  CString s("Zürich über ÉTÉ ß×");
  // ß and × stay as they are in both directions, although × sits among the Latin-1 capitals by
  // code.
  EXPECT_EQ(CString(s).MakeUpper(), "ZÜRICH ÜBER ÉTÉ ß×");
  EXPECT_EQ(CString(s).MakeLower(), "zürich über été ß×");
  EXPECT_EQ(CString("ÄBC").CompareNoCase("äbc"), 0);
  // 0x61 sorts below 0xC3; as signed bytes the second would be negative and the order would flip.
  EXPECT_LT(CString("a").Compare("\xC3\xA4"), 0);  // bytes compare unsigned
}

TEST(CString, Editing) {
  CString s("  a,b,,c  ");
  s.Trim();
  EXPECT_EQ(s, "a,b,,c");
  EXPECT_EQ(s.Replace(",,", ","), 1);
  EXPECT_EQ(s, "a,b,c");
  EXPECT_EQ(s.Remove(','), 2);
  // "abc" becomes "a-bc", then loses its first byte.
  s.Insert(1, "-");
  s.Delete(0);
  EXPECT_EQ(s, "-bc");
  // The two bytes of ñ must stay in order, so the reversal goes by character.
  EXPECT_EQ(CString("añb").MakeReverse(), "bña");
}

TEST(CString, EmbeddedNulsAreKept) {
  // The explicit length matters: without it the text would end at the NUL.
  CString a("ab\0c", 4);
  CString b("ab\0d", 4);
  EXPECT_EQ(a.GetLength(), 4);
  EXPECT_LT(a.Compare(b), 0);  // compared past the NUL
  EXPECT_NE(a, b);
  EXPECT_EQ(a.CompareNoCase(CString("AB\0C", 4)), 0);
  EXPECT_EQ(a.Find(CString("\0c", 2)), 2);
  EXPECT_EQ(a.Mid(2), CString("\0c", 2));
  CString joined = a + b;
  EXPECT_EQ(joined.GetLength(), 8);
  EXPECT_EQ(joined.Right(2), CString("\0d", 2));
}

TEST(CString, Tokenize) {
  CString s(",,alpha, beta,,gamma,");
  std::vector<std::string> tokens;
  int start = 0;
  // The loop tests start, not the token, because start turns to -1 only when no token is left.
  for (CString t = s.Tokenize(",", start); start != -1; t = s.Tokenize(",", start)) tokens.push_back(t.str());
  EXPECT_EQ(tokens, (std::vector<std::string>{"alpha", " beta", "gamma"}));
  start = 0;
  EXPECT_EQ(CString(",,,").Tokenize(",", start), "");
  EXPECT_EQ(start, -1);
}

TEST(CString, EditingAtTheEdges) {
  CString s("abc");
  EXPECT_EQ(s.Delete(-2, 2), 1);  // a negative index counts from the start
  EXPECT_EQ(s, "c");
  // Deleting past the end changes nothing and returns the current length.
  EXPECT_EQ(s.Delete(5), 1);
  EXPECT_EQ(s.Insert(9, "!"), 2);  // past the end: appended
  EXPECT_EQ(s, "c!");
  s.Append("xy", 1);
  s.AppendChar('z');
  EXPECT_EQ(s, "c!xz");
}
