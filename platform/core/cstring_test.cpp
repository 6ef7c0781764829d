#include "platform/core/cstring.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(s.Mid(100), "");
  EXPECT_EQ(s.Left(-3), "");
}

TEST(CString, CaseCoversAsciiAndLatin1) {
  CString s("Zürich über ÉTÉ ß×");
  EXPECT_EQ(CString(s).MakeUpper(), "ZÜRICH ÜBER ÉTÉ ß×");
  EXPECT_EQ(CString(s).MakeLower(), "zürich über été ß×");
  EXPECT_EQ(CString("ÄBC").CompareNoCase("äbc"), 0);
  EXPECT_LT(CString("a").Compare("\xC3\xA4"), 0);  // bytes compare unsigned
}

TEST(CString, Editing) {
  CString s("  a,b,,c  ");
  s.Trim();
  EXPECT_EQ(s, "a,b,,c");
  EXPECT_EQ(s.Replace(",,", ","), 1);
  EXPECT_EQ(s, "a,b,c");
  EXPECT_EQ(s.Remove(','), 2);
  s.Insert(1, "-");
  s.Delete(0);
  EXPECT_EQ(s, "-bc");
  EXPECT_EQ(CString("añb").MakeReverse(), "bña");
}
