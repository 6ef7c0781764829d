/*
 * Exercises the list readers and writers by comparing their entries with expected texts. The flat
 * and nested readers run over tables of input, flags and result; writing is checked on the exact
 * line and then by reading it back. Further tests cover replacing entries by definitions and
 * cutting edit-box and tabbed text.
 */
#include "foundation/csv_list.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/nested_csv_list.h"
#include "foundation/split_lists.h"
#include "foundation/test_lists.h"

using foundation_testing::Entries;
using foundation_testing::ListOf;
using foundation_testing::Texts;

TEST(CsvList, FlatReading) {
  struct Case {
    const char* text;
    BOOL trim;
    Texts entries;
  } cases[] = {
      {"(a, b ,c)", TRUE, {"a", "b", "c"}},
      {"a,\"x,y\",b", TRUE, {"a", "x,y", "b"}},
      {"\"say \"\"hi\"\"\",z", TRUE, {"say \"hi\"", "z"}},
      {",,", TRUE, {"", ""}},
      {"\"ab\"cd,e", TRUE, {"ab", "cd", "e"}},
      {"\"\",x", TRUE, {"", "x"}},
      {"\"x\", \"y\"", TRUE, {"x", "\"y\""}},  // a blank before the quote: an ordinary field
      {"\"open,rest", TRUE, {"open,rest"}},
      {"\" keep \",a", TRUE, {" keep ", "a"}},
      {"\"l1\r\nl2\",x", TRUE, {"l1\r\nl2", "x"}},  // line ends inside quotes are ordinary
      {" a , b ", FALSE, {" a ", " b "}},
      {" (a,b) ", FALSE, {" (a", "b) "}},  // brackets behind blanks stay
      {" (a,b) ", TRUE, {"(a", "b)"}},
      {"", TRUE, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Entries(FCSVList(c.text, c.trim)), c.entries) << c.text;

  // The parentheses around Texts{...} keep the macro from taking the commas between the braces as
  // its own argument separators.
  EXPECT_EQ(Entries(FCSVList::OfThree("a", "", "c")), (Texts{"a", "", "c"}));
  EXPECT_EQ(Entries(FCSVList::OfFour("a", "b", "c", "d")), (Texts{"a", "b", "c", "d"}));
  EXPECT_TRUE(FCSVList("12,034", TRUE).IsAllDigits());
  EXPECT_FALSE(FCSVList("12, 3x", TRUE).IsAllDigits());
  EXPECT_FALSE(FCSVList().IsAllDigits());
}

TEST(CsvList, WritingAndReadingBack) {
  const FStringList entries = ListOf({"a", "x,y", "say \"hi\"", "", "tab\there", "l1\r\nl2"});
  const CString line = entries.GetCSVLine(FALSE, TRUE);
  // Here a comma, a quote or a line end brings quotes: the entry with a tab is written bare, and
  // the empty one leaves two commas side by side.
  EXPECT_EQ(line, "a,\"x,y\",\"say \"\"hi\"\"\",,\"tab\there\",\"l1\nl2\"");
  // Read back, the entries come out as written, CR LF inside a field as LF.
  EXPECT_EQ(Entries(FCSVList(line, FALSE)), (Texts{"a", "x,y", "say \"hi\"", "", "tab\there", "l1\nl2"}));
  EXPECT_EQ(ListOf({"a", "b"}).GetCommaText(TRUE), "(a,b)");

  FStringList quoted = ListOf({"\"a\"\"b\"", "\"", "\"\"", "plain"});
  quoted.UnquoteAll();
  EXPECT_EQ(Entries(quoted), (Texts{"a\"b", "\"", "", "plain"}));
}

// Strip removes one pair of brackets per group, so ((b,c),d) gives (b,c),d. wholeWhenFlat keeps a
// text without a group as one entry: a,b stays whole, while a,(b) is still cut.
TEST(CsvList, NestedReading) {
  struct Case {
    const char* text;
    BOOL wholeWhenFlat;
    BOOL strip;
    Texts entries;
  } cases[] = {
      {"Height,(feet,ft,3.2808),(metres,m,1.0)", FALSE, TRUE, {"Height", "feet,ft,3.2808", "metres,m,1.0"}},
      {"Height,(feet,ft,3.2808),(metres,m,1.0)", FALSE, FALSE, {"Height", "(feet,ft,3.2808)", "(metres,m,1.0)"}},
      {"a,((b,c),d),e", FALSE, TRUE, {"a", "(b,c),d", "e"}},
      {"a, (b)", FALSE, TRUE, {"a", " (b)"}},
      {"a,b", TRUE, TRUE, {"a,b"}},
      {"a,(b)", TRUE, TRUE, {"a", "b"}},
      {"\"x,y\",,z,", FALSE, TRUE, {"x,y", "", "z"}},
      {"\"x,\"\"y\",z", FALSE, FALSE, {"\"x,\"\"y\"", "z"}},
      {"(a,\"b),c", FALSE, TRUE, {"a,\"b", "c"}},  // quotes mean nothing inside a group
      {"(b)x,c", FALSE, TRUE, {"b", "x", "c"}},
      {"(open,group", FALSE, TRUE, {"open,group"}},
      {"", FALSE, TRUE, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Entries(FNestedCSVList(c.text, c.wholeWhenFlat, c.strip)), c.entries) << c.text;
  }

  // An entry with a comma is wrapped in brackets, so b,c is written as (b,c). Stripping one pair
  // on reading gives the entries back.
  const FNestedCSVList written(ListOf({"a", "b,c", "(d,e),f"}));
  EXPECT_EQ(written.GetText(), "a,(b,c),((d,e),f)");
  EXPECT_EQ(Entries(FNestedCSVList(written.GetText(), FALSE, TRUE)), (Texts{"a", "b,c", "(d,e),f"}));

  const FStringList rows = ListOf({"Height,(feet,ft,3.2808)"});
  EXPECT_EQ(rows.GetNestedField(0, 1), "feet,ft,3.2808");
  // A field or a row beyond the end gives an empty text.
  EXPECT_EQ(rows.GetNestedField(0, 2), "");
  EXPECT_EQ(rows.GetNestedField(1, 0), "");
}

TEST(CsvList, ReplaceByDefinitions) {
  FStringList words = ListOf({"kts", "km", "Kts", "m"});
  // Keys match whole entries without regard to case: km is untouched by the key m, and Kts becomes
  // knots like kts.
  words.ReplaceByDefinitionTexts(ListOf({"kts,knots", "m,metres", "none,x"}), 0, FALSE);
  EXPECT_EQ(Entries(words), (Texts{"knots", "km", "knots", "metres"}));
  // A definition whose key already reads as its replacement stops at the first such entry.
  FStringList same = ListOf({"A", "a"});
  same.ReplaceByDefinitionTexts(ListOf({"a,A"}), 0, FALSE);
  EXPECT_EQ(Entries(same), (Texts{"A", "a"}));
}

TEST(CsvList, EditBoxAndTabbedLists) {
  EXPECT_EQ(Entries(FEditboxList("one\r\n\r\n two \r\n")), (Texts{"one", "two"}));
  // A lone LF does not end a line; the cut is at CR LF.
  EXPECT_EQ(Entries(FEditboxList("a\nb\r\nc")), (Texts{"a\nb", "c"}));
  EXPECT_EQ(Entries(FTabbedList("a\t\tb")), (Texts{"a", "", "b"}));
  EXPECT_EQ(Entries(FTabbedList("a\t")), (Texts{"a"}));
  // Quotes do not protect a tab, unlike a comma in FCSVList.
  EXPECT_EQ(Entries(FTabbedList("\"q\tr\"")), (Texts{"\"q", "r\""}));
}
