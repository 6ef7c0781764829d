/*
 * Checks a string list through its public calls: adding, splitting, searching, number reads,
 * joining, cursor walks, the stored byte form and reading from a file. Checks often flatten the
 * list with Entries and compare it with an expected Texts, so order and empty entries count as
 * much as the texts. The stored-form tests carry bytes from a writing buffer to a reading one
 * through Written and BufferOf. The failure test keeps a LoggedRun alive around its calls and
 * looks for each site's code with LogHas.
 */
#include "foundation/string_list.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/block_buffer.h"
#include "foundation/dword_list.h"
#include "foundation/item_list.h"
#include "foundation/string_list_cursor.h"
#include "foundation/test_lists.h"
#include "messages/test_run.h"

// The second argument of Add refuses a text already present, the third lets an empty text in; a
// refusal returns FALSE and leaves the count alone.
TEST(StringList, AddRefusesRepeatsWhenUniqueAndEmptyTextsWhenAsked) {
  FStringList list;
  EXPECT_TRUE(list.Add("a", FALSE, TRUE));
  EXPECT_TRUE(list.Add("a", FALSE, TRUE));
  EXPECT_FALSE(list.Add("a", TRUE, TRUE));
  EXPECT_TRUE(list.Add("A", TRUE, TRUE));  // exact case
  EXPECT_FALSE(list.Add("", FALSE, FALSE));
  EXPECT_TRUE(list.Add("", FALSE, TRUE));
  EXPECT_EQ(list.GetCount(), 4);

  // Assigning a list to itself must not clear it, and adding a list to itself must not double it:
  // the four entries stay four.
  FStringList copy(list);
  copy = copy;
  EXPECT_EQ(copy.GetCount(), 4);
  copy.AddAll(copy);
  EXPECT_EQ(copy.GetCount(), 4);
  EXPECT_EQ(copy.GetTail(), "");
}

TEST(StringList, CsvLine) {
  FStringList list;
  for (const char* entry : {"a", "x,y", "say \"hi\""}) list.Append(entry);
  EXPECT_EQ(list.GetCSVLine(FALSE, TRUE), "a,\"x,y\",\"say \"\"hi\"\"\"");
  FStringList ab;
  ab.Append("a");
  ab.Append("b");
  EXPECT_EQ(ab.GetCSVLine(TRUE, FALSE), "(a,b)");
  EXPECT_EQ(FStringList().GetCSVLine(TRUE, FALSE), "()");
  // A line break inside an entry is written as a lone line feed and the entry is quoted. The empty
  // second entry adds only its comma.
  FStringList lines;
  lines.Append("l1\r\nl2");
  lines.Append("");
  EXPECT_EQ(lines.GetCSVLine(FALSE, TRUE), "\"l1\nl2\",");
}

using foundation_testing::Entries;
using foundation_testing::ListOf;
using foundation_testing::Texts;

namespace {

// The log grows through a test, so a check proves something only for a code not logged earlier in
// that test.
bool LogHas(const messages_testing::LoggedRun& logged, const std::string& part) {
  return logged.LogBytes().find(part) != std::string::npos;
}

}  // namespace

TEST(StringList, SplitsAtSeparators) {
  struct Case {
    const char* text;
    const char* separators;
    // When set, a point or slash inside a number does not cut: "3/4" stays whole, while "x.y"
    // still falls into "x" and "y".
    BOOL keepNumbers;
    BOOL trim;
    // An empty part is kept at the start and in the middle but not at the end: ",a" gives two
    // parts, "a," only one.
    Texts parts;
  } cases[] = {
      {"a,,b", ",", FALSE, FALSE, {"a", "", "b"}},
      {"a,", ",", FALSE, FALSE, {"a"}},
      {",a", ",", FALSE, FALSE, {"", "a"}},
      {"", ",", FALSE, FALSE, {}},
      {"1.5 3/4 x.y", " ./", TRUE, TRUE, {"1.5", "3/4", "x", "y"}},
      {"1.5 3/4 x.y", " ./", FALSE, TRUE, {"1", "5", "3", "4", "x", "y"}},
      {"end 5.", " .", TRUE, TRUE, {"end", "5"}},  // a point with nothing after it cuts
      {"-.5/x", "./", TRUE, TRUE, {"-.5", "x"}},
      {"a , b", ",", FALSE, TRUE, {"a", "b"}},
      {"\"x\",y", ",", FALSE, TRUE, {"x", "y"}},
      {"\"x\", \"y\"", ",", FALSE, TRUE, {"x", "\"y\""}},
      {"\"a,b\"c,d", ",", FALSE, TRUE, {"a,b", "c", "d"}},
      {"\"\",b", ",", FALSE, TRUE, {"", "b"}},
      {"\"open", ",", FALSE, TRUE, {"open"}},
      {"a\"b\",c", ",\"", FALSE, FALSE, {"a", "b", "", "c"}},  // a quote among the separators cuts
      {"a€b€", "€", FALSE, FALSE, {"a", "b"}},                  // a separator is a whole character
  };
  // The readers' forms: a list split again in place of the last case's parts (first of more
  // and longer ones), and a vector that held a part.
  FStringList reused = ListOf({"an entry longer than a short text's own room", "b", "c", "d", "e", "f", "g"});
  // Each case runs through all three splitting forms, which must agree. The reused list carries
  // the parts of one case into the next, so a split into two parts after one into six would show
  // any entry left over.
  for (const auto& c : cases) {
    FStringList list;
    list.SplitAtChars(c.text, c.separators, c.keepNumbers, c.trim);
    EXPECT_EQ(Entries(list), c.parts) << c.text;
    reused.ResplitAtChars(c.text, c.separators, c.keepNumbers, c.trim);
    EXPECT_EQ(Entries(reused), c.parts) << c.text;
    std::vector<CString> parts = {"old"};
    FStringList::SplitAtCharsInto(parts, c.text, c.separators, c.keepNumbers, c.trim);
    EXPECT_EQ(Texts(parts.begin(), parts.end()), c.parts) << c.text;
  }
  EXPECT_EQ(Entries(FStringList::SplitAtChar(" a; b ", ';', FALSE)), (Texts{" a", " b "}));
  // The blanks at both ends give no empty parts here, unlike the leading comma in ",a".
  EXPECT_EQ(Entries(FStringList::SplitAt(" 1.5 x ", " ", TRUE)), (Texts{"1.5", "x"}));
  // The marks stay in the result, and "<c", which is never closed, gives nothing.
  EXPECT_EQ(Entries(FStringList::Between("x<a>y<b>z<c", "<", ">")), (Texts{"<a>", "<b>"}));
  EXPECT_EQ(Entries(ListOf({"a,b", " c "}).SplitEach(',')), (Texts{"a", "b", "c"}));
  // Nested brackets go with the outermost pair, so "a(b(c)d)e" leaves "ae"; an opening bracket
  // without its partner removes nothing.
  EXPECT_EQ(Entries(ListOf({"a(b(c)d)e", "(x"}).RemoveBetweenEach('(', ')')), (Texts{"ae", "(x"}));
  // A text that starts with digits gets an empty part in front: "21ASK" gives "", "21", "ASK".
  // "--" has neither letters nor digits and adds nothing.
  EXPECT_EQ(Entries(ListOf({"ASK21", "21ASK", "--"}).SplitIntoDigitRuns()), (Texts{"ASK", "21", "", "21", "ASK"}));
}

TEST(StringList, AddingSettingAndInserting) {
  FStringList grown;
  // Setting beyond the end fills the gap with empty entries, here 0 to 2; a negative index is
  // refused.
  EXPECT_TRUE(grown.SetAtGrow(3, "x"));
  EXPECT_EQ(Entries(grown), (Texts{"", "", "", "x"}));
  EXPECT_FALSE(grown.SetAtGrow(-1, "y"));
  // The lowest int is written as a subtraction because 2147483648 does not fit an int. Together
  // with the largest unsigned value it shows that each setter formats with the right sign.
  EXPECT_TRUE(grown.SetIntAt(0, -2147483647 - 1));
  EXPECT_TRUE(grown.SetUnsignedAt(1, 4294967295u));
  EXPECT_EQ(grown.GetHead(), "-2147483648");
  EXPECT_EQ(grown.GetAt(1), "4294967295");

  FStringList inserted = ListOf({"a"});
  // Inserting at an index equal to the count leaves an empty entry behind the new one. To append
  // without it, pass -1; anything lower is refused.
  EXPECT_TRUE(inserted.InsertAt(1, "x"));
  EXPECT_EQ(Entries(inserted), (Texts{"a", "x", ""}));
  inserted = ListOf({"a"});
  EXPECT_TRUE(inserted.InsertAt(-1, "x"));
  EXPECT_EQ(Entries(inserted), (Texts{"a", "x"}));
  EXPECT_FALSE(inserted.InsertAt(-2, "y"));

  FStringList sorted;
  // The second "b" is refused, and after InsertSorted the entries stand in order although they
  // came in as m, b, z.
  for (const char* text : {"m", "b", "z", "b"}) sorted.AddIfAbsent(text);
  sorted.InsertSorted("a");
  EXPECT_EQ(Entries(sorted), (Texts{"a", "b", "m", "z"}));

  FStringList words;
  // On an empty list the word starts a first entry; after that it joins the last entry behind a
  // blank.
  words.AppendWordToLast("first");
  words.AppendWordToLast("second");
  EXPECT_EQ(Entries(words), (Texts{"first second"}));

  FStringList merged = ListOf({"a", "b", "c"});
  // The entry at the second index is appended to the one at the first and then removed, so "a" and
  // "c" become "ac" and "b" moves up to index 1.
  EXPECT_TRUE(merged.MergeAt(0, 2));
  EXPECT_FALSE(merged.MergeAt(1, 1));  // an entry merged into itself would be lost
  EXPECT_FALSE(merged.MergeAt(0, 5));
  EXPECT_EQ(Entries(merged), (Texts{"ac", "b"}));

  CString pending = "p";
  merged.AddAndEmpty(pending, TRUE);
  EXPECT_EQ(pending, "");
  // TakeAll moves the entries to the tail and leaves the source empty, which is why taking a list
  // into itself needs its own check.
  FStringList taken = ListOf({"t"});
  merged.TakeAll(&taken);
  merged.TakeAll(&merged);  // taking a list into itself keeps it
  EXPECT_TRUE(taken.IsEmpty());
  EXPECT_EQ(Entries(merged), (Texts{"ac", "b", "p", "t"}));
  // Copying from itself keeps the entries, while a null source clears the list.
  merged.AssignCopies(merged);
  EXPECT_EQ(merged.GetCount(), 4);
  merged.AssignOrClear(nullptr);
  EXPECT_TRUE(merged.IsEmpty());
}

TEST(StringList, ReadsNumbersWithoutTheLocale) {
  const FStringList list = ListOf({"2.5", "-2.5", "2.9", "", "1e12", "-1e12", "70000.4", "x", "0"});
  // GetIntAt rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, but GetDwordAt cuts
  // the fraction: 2.9 gives 2.
  EXPECT_EQ(list.GetIntAt(0, 0), 3);
  EXPECT_EQ(list.GetIntAt(1, 0), -3);
  EXPECT_EQ(list.GetDwordAt(2, 0), 2u);
  // The default stands in for an empty entry and for an index past the end. It does not stand in
  // for a text that is no number: "x" reads as 0 below, not as 5.
  EXPECT_EQ(list.GetIntAt(3, 7), 7);
  EXPECT_EQ(list.GetIntAt(99, 7), 7);
  EXPECT_DOUBLE_EQ(list.GetDoubleAt(0, 0), 2.5);  // not 2 under a decimal-comma locale
  EXPECT_EQ(list.GetIntAt(4, 0), 2147483647);     // saturated, never an undefined conversion
  EXPECT_EQ(list.GetIntAt(5, 0), -2147483647 - 1);
  // Unlike GetIntAt, the DWORD read keeps the low 32 bits: 1e12 becomes 3567587328. The 16-bit
  // reads wrap in the same way, 70000 - 65536 = 4464.
  EXPECT_EQ(list.GetDwordAt(4, 0), static_cast<DWORD>(1000000000000ULL));
  EXPECT_EQ(list.GetShortAt(6), static_cast<SHORT>(70000));
  EXPECT_EQ(list.GetWordAt(6), static_cast<WORD>(70000));
  EXPECT_EQ(list.GetIntAt(7, 5), 0);
  EXPECT_FALSE(list.GetBoolAt(8, TRUE));
  EXPECT_TRUE(list.GetBoolAt(0, FALSE));
  EXPECT_TRUE(list.GetBoolAt(3, TRUE));
  EXPECT_EQ(list.GetFirstNumber(-1), 0);
  EXPECT_EQ(ListOf({"a"}).GetFirstNumber(-1), -1);
}

TEST(StringList, KeyAndLabelValues) {
  struct Case {
    const char* line;
    const char* value;
  } cases[] = {
      {"port = 21", "80"},  // the key compares exactly
      {"Port = ", "80"},
      {"Port=8080", "8080"},
      {" Port = 1 = 2 ", "1 = 2"},
      {"Portable = 9", "80"},
  };
  // A key with nothing after the equals sign counts as missing and gives the fallback. Only the
  // first equals sign separates, so " Port = 1 = 2 " yields "1 = 2" with the outer blanks trimmed.
  for (const auto& c : cases) EXPECT_EQ(ListOf({c.line}).GetKeyValue("Port", "80"), c.value) << c.line;
  EXPECT_EQ(ListOf({"Port = 2.5"}).GetKeyIntValue("Port", 0), 3);
  EXPECT_EQ(ListOf({"Port = "}).GetKeyIntValue("Port", 4), 4);

  FStringList labelled;
  labelled.SetLabelValue("pilot name", "Ann", FALSE);
  // Setting the label again in another case replaces the entry instead of adding a second one.
  labelled.SetLabelValue("Pilot Name", "Bob", TRUE);
  EXPECT_EQ(Entries(labelled), (Texts{"Pilot Name: Bob"}));
  EXPECT_EQ(labelled.GetLabelValue("pilot name", FALSE), "Bob");
  EXPECT_EQ(labelled.GetLabelValue("pilot name", TRUE), "");
}

TEST(StringList, RemovesAndSearches) {
  FStringList list = ListOf({"a", "ab", "A", "", "12", "1.5", "XIV", "x", "abc"});
  EXPECT_EQ(list.Find("a", FALSE), 0);
  // The search includes its start index and runs forwards: from 1, ignoring case, "a" matches "A"
  // at 2. A negative start means the first entry, one past the end finds nothing.
  EXPECT_EQ(list.FindFrom(1, "a", FALSE), 2);
  EXPECT_EQ(list.FindFrom(-5, "A", TRUE), 2);
  EXPECT_EQ(list.FindFrom(20, "a", FALSE), -1);
  // The last argument decides whether an entry equal to the prefix counts: without it "a" is
  // passed over and "ab" at 1 is found. An empty prefix matches nothing.
  EXPECT_EQ(list.FindStartingWith("a", TRUE, FALSE), 1);
  EXPECT_EQ(list.FindStartingWith("a", TRUE, TRUE), 0);
  EXPECT_EQ(list.FindStartingWith("", TRUE, TRUE), -1);
  EXPECT_EQ(list.GetStartingWith("AB", FALSE), "ab");
  EXPECT_EQ(list.GetFirstContained(ListOf({"q", "x"}), TRUE), "x");
  EXPECT_FALSE(list.ContainsAnyOf(ListOf({"q"}), TRUE));
  EXPECT_EQ(list.GetLongest(), "1.5");  // the first of the longest
  EXPECT_EQ(list.GetLongestLength(), 3);
  EXPECT_EQ(list.GetFirstMatch(ListOf({"AB"}), 0x2), "ab");
  EXPECT_EQ(list.GetFirstMatch(ListOf({"AB"}), 0x20002), "");

  // RemoveAll hands back the entries it took out, in list order; the checks below work on the five
  // that remain. An empty search text takes nothing, although the list holds an empty entry.
  EXPECT_EQ(Entries(list.RemoveAll("a", FALSE, TRUE)), (Texts{"a", "ab", "A", "abc"}));
  EXPECT_TRUE(list.RemoveAll("", TRUE, FALSE).IsEmpty());
  // Each call strips its own sort of entry, and "1.5" outlives them because its point makes it
  // more than digits. Only RemoveNumeric takes it.
  FStringList copy = list;
  copy.RemoveEmpty();
  copy.RemoveDigitsOnly();
  copy.RemoveRomanNumerals();
  copy.RemoveSingleCharacters();
  EXPECT_EQ(Entries(copy), (Texts{"1.5"}));
  copy.RemoveNumeric(FALSE);
  EXPECT_TRUE(copy.IsEmpty());

  FStringList repeated = ListOf({"k", "K", "k", "z"});
  // The second argument asks for exact case and the third for every match instead of the first.
  // The result tells whether anything went, so repeating the call that removed them all returns
  // FALSE.
  EXPECT_TRUE(repeated.RemoveMatching("k", TRUE, FALSE, FALSE));
  EXPECT_EQ(Entries(repeated), (Texts{"K", "k", "z"}));
  EXPECT_TRUE(repeated.RemoveMatching("k", FALSE, TRUE, FALSE));
  EXPECT_FALSE(repeated.RemoveMatching("k", FALSE, TRUE, FALSE));
  EXPECT_EQ(Entries(repeated), (Texts{"z"}));
  // Popping or reading where there is no entry gives an empty text instead of failing.
  EXPECT_EQ(repeated.PopAt(5), "");
  EXPECT_EQ(FStringList().PopHead(), "");
  EXPECT_EQ(FStringList().GetTail(), "");

  FStringList mixed = ListOf({"a-b!", "--", "c1"});
  // "--" has nothing left once its signs are gone, so the entry itself disappears.
  mixed.KeepAlphanumeric();
  EXPECT_EQ(Entries(mixed), (Texts{"ab", "c1"}));
}

TEST(StringList, JoinsAndCuts) {
  const FStringList list = ListOf({" a ", "", "b"});
  EXPECT_EQ(list.GetLines(), " a \r\n\r\nb");
  // Join puts nothing between the entries; its flag keeps the blanks around each one, and without
  // it " a " adds only "a".
  EXPECT_EQ(list.Join(TRUE), " a b");
  EXPECT_EQ(list.Join(FALSE), "ab");
  // JoinWith skips the empty entry along with its separator, whereas GetLines above keeps it as an
  // empty line.
  EXPECT_EQ(list.JoinWith("; "), " a ; b");
  // A list long enough to show up errors in how the result grows: 20000 texts of 2 characters and
  // 19999 separators make 59999.
  FStringList many;
  for (int i = 0; i < 20000; ++i) many.AddTail("ab");
  const CString joined = many.JoinWith(",");
  EXPECT_EQ(joined.GetLength(), 20000 * 3 - 1);
  EXPECT_EQ(joined.Right(6), ",ab,ab");
  EXPECT_EQ(list.GetTextLength(), 5);
  EXPECT_EQ(FStringList().GetTextLength(), 0);
  // A negative start counts as 0, a count of 0 means up to the end, and a count that runs past the
  // end is filled up with empty entries.
  EXPECT_EQ(Entries(list.Mid(-3, 2)), (Texts{" a ", ""}));
  EXPECT_EQ(Entries(list.Mid(1, 0)), (Texts{"", "b"}));
  EXPECT_EQ(Entries(list.Mid(2, 3)), (Texts{"b", "", ""}));
  EXPECT_EQ(list.JoinMid(0, 0), " a b");
}

TEST(StringList, ItemNamesAndNumbers) {
  FDWORDList numbers;
  for (DWORD value : {0u, 4294967295u, 12u}) numbers.AddValue(value);
  EXPECT_EQ(Entries(FStringList::OfNumbers(numbers)), (Texts{"0", "4294967295", "12"}));

  FItemList items;
  items.AddItem(1, "one", FALSE);
  items.AddItem(2, "two", FALSE);
  items.AddItem(1, "uno", FALSE);
  EXPECT_EQ(Entries(FStringList::OfNames(items, 1)), (Texts{"one", "uno"}));
  EXPECT_EQ(Entries(FStringList::OfItemNames(&items)), (Texts{"one", "two", "uno"}));
  EXPECT_TRUE(FStringList::OfItemNames(nullptr).IsEmpty());

  LONG id = 99;
  // The result is the index in the list, not in the items, and id receives the matching item's
  // number. Ignoring case, "TWO" matches first at 1; with exact case only "one" at 2 does.
  EXPECT_EQ(ListOf({"none", "TWO", "one"}).FindItemId(items, id, FALSE), 1);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(ListOf({"none", "TWO", "one"}).FindItemId(items, id, TRUE), 2);
  EXPECT_EQ(id, 1);
  // Without items the id is set to 0, so the 1 from the call before does not linger.
  EXPECT_EQ(ListOf({"TWO"}).FindItemIdIn(nullptr, id, FALSE), -1);
  EXPECT_EQ(id, 0);
}

TEST(StringList, CursorWalksBothWays) {
  const FStringList list = ListOf({"a", "b"});
  // Index -1 means not positioned. From there Previous starts at the last entry and Next at the
  // first, and walking off either end returns to -1.
  FStringlistCursor backwards(&list, -1);
  EXPECT_TRUE(backwards.Previous());
  EXPECT_EQ(backwards.GetCurrent(), "b");
  EXPECT_EQ(backwards.GetIndex(), 1);
  EXPECT_TRUE(backwards.IsAtLast());
  EXPECT_TRUE(backwards.Previous());
  EXPECT_TRUE(backwards.IsAtFirst());
  EXPECT_FALSE(backwards.Previous());
  EXPECT_EQ(backwards.GetIndex(), -1);
  EXPECT_EQ(backwards.GetCurrent(), "");

  std::vector<std::string> seen;
  FStringlistCursor forwards(&list, -1);
  while (forwards.Next()) seen.push_back(forwards.GetCurrent().str() + std::to_string(forwards.GetIndex()));
  EXPECT_EQ(seen, (Texts{"a0", "b1"}));
  EXPECT_EQ(forwards.GetIndex(), -1);

  FStringlistCursor placed(&list, 1);
  EXPECT_EQ(placed.GetCurrent(), "b");
  EXPECT_FALSE(FStringlistCursor(&list, 2).IsPositioned());
  // A failed move or search also gives up the position, so "b" is then looked for from the first
  // entry.
  EXPECT_FALSE(placed.MoveTo(-1));
  EXPECT_FALSE(placed.IsPositioned());
  EXPECT_TRUE(placed.Find("b"));
  EXPECT_EQ(placed.GetIndex(), 1);
  EXPECT_FALSE(placed.Find("a"));  // only forwards from the current entry
  EXPECT_FALSE(placed.IsPositioned());

  const FStringList rows = ListOf({"x, skip", "skip ,y", "z", "skip"});
  FStringlistCursor skipping(&rows, 0);
  // Skipping starts with the current row: rows 0 and 1 both hold "skip", so it stops at "z". After
  // Next the current row is the last and holds it too, so the cursor runs off the end.
  EXPECT_TRUE(skipping.SkipContaining("skip"));
  EXPECT_EQ(skipping.GetCurrent(), "z");
  skipping.Next();
  EXPECT_FALSE(skipping.SkipContaining("skip"));
  EXPECT_FALSE(skipping.SkipContaining("skip"));  // not positioned
}

namespace {

// A buffer whose data starts with the bytes and whose position is 0, for reading.
std::unique_ptr<FBuffer> BufferOf(const std::vector<BYTE>& bytes, int size) {
  // The bytes must not outnumber size, since they are copied straight into the buffer's storage.
  // Going around the write calls is what leaves the position at 0.
  auto buffer = std::make_unique<FBuffer>(size);
  std::memcpy(buffer->GetData(), bytes.data(), bytes.size());
  return buffer;
}

// Takes the bytes up to the position, so it shows what was written and not the buffer's full size.
std::vector<BYTE> Written(const FBuffer& buffer) {
  return std::vector<BYTE>(buffer.GetData(), buffer.GetData() + buffer.GetPosition());
}

}  // namespace

TEST(StringList, StoredFormRoundTrips) {
  FBuffer empty(8);
  ASSERT_TRUE(FStringList().AssignTo(&empty, 0));
  EXPECT_EQ(Written(empty), (std::vector<BYTE>{0, 0, 0, 0}));

  const FStringList abc = ListOf({"abc"});
  // 4 bytes for the count, 4 for the text's length word and 4 for "abc" with its closing zero. The
  // length word counts that zero too, hence the 4 in the bytes below.
  EXPECT_EQ(abc.GetBufferLength(), 12);
  FBuffer written(12);
  ASSERT_TRUE(abc.AssignTo(&written, 512));
  EXPECT_EQ(Written(written), (std::vector<BYTE>{1, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 0}));

  const FStringList texts = ListOf({"", "wxyz", "é"});
  FBuffer out(texts.GetBufferLength());
  ASSERT_TRUE(texts.AssignTo(&out, 0));
  EXPECT_EQ(out.GetRemaining(), 0);  // the length is exactly what is written

  auto in = BufferOf(Written(out), out.GetSize());
  FStringList read = ListOf({"kept"});  // reading adds at the tail
  ASSERT_TRUE(read.ExtractFrom(in.get(), 512));
  EXPECT_EQ(Entries(read), (Texts{"kept", "", "wxyz", "é"}));
  // Skipping needs a fresh buffer because reading has used up the first one; it must end exactly
  // where reading does.
  auto skipped = BufferOf(Written(out), out.GetSize());
  EXPECT_TRUE(FStringList::SkipIn(skipped.get()));
  EXPECT_EQ(skipped->GetRemaining(), 0);
}

TEST(StringList, StoredFormFailuresReportTheirSites) {
  messages_testing::LoggedRun logged;
  FBuffer buffer(64);
  // The mode is tested before anything is written, so the position stays at 0 and the caller's
  // buffer is unchanged.
  EXPECT_FALSE(ListOf({"a"}).AssignTo(&buffer, 257));
  EXPECT_TRUE(LogHas(logged, "'StrLst:Assgn:E001'"));
  EXPECT_EQ(buffer.GetPosition(), 0);

  // Two bytes cannot hold the 4-byte count. Six hold the count but leave 2, too few for the length
  // word of "a", so the failure moves on to the next site.
  FBuffer full(2);
  EXPECT_FALSE(ListOf({"a"}).AssignTo(&full, 0));
  EXPECT_TRUE(LogHas(logged, "'StrLst:Assgn:E002'"));
  FBuffer countOnly(6);
  EXPECT_FALSE(ListOf({"a"}).AssignTo(&countOnly, 0));
  EXPECT_TRUE(LogHas(logged, "'StrLst:Assgn:E003'"));

  auto stored = BufferOf({1, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 0}, 12);
  FStringList list;
  EXPECT_FALSE(list.ExtractFrom(stored.get(), 257));
  EXPECT_TRUE(LogHas(logged, "'StrLst:Extr:E001'"));
  EXPECT_EQ(stored->GetPosition(), 0);
  EXPECT_TRUE(list.IsEmpty());

  // A count the buffer cannot hold is corrupt data, refused before anything is read.
  auto huge = BufferOf({0xFF, 0xFF, 0xFF, 0x7F, 4, 0, 0, 0, 'a', 0, 0, 0}, 12);
  // After the count 8 bytes remain, room for at most 8 / 4 = 2 strings, far below 0x7FFFFFFF. The
  // corrupt-data counter is 1 because the earlier refusals were reported as logic errors.
  EXPECT_FALSE(list.ExtractFrom(huge.get(), 0));
  EXPECT_TRUE(LogHas(logged, "'StrLst:Extr:E002'"));
  EXPECT_EQ(logged.app->GetCorruptDataErrors(), 1);
  EXPECT_TRUE(list.IsEmpty());

  // A string cut short: what was read before it stays.
  auto cut = BufferOf({2, 0, 0, 0, 4, 0, 0, 0, 'a', 0, 0, 0, 8, 0, 0, 0, 'b', 0}, 18);
  // The count of 2 passes, as 14 / 4 = 3, so the damage shows only at the second string: it claims
  // 8 bytes where 2 are left. Its half-made entry is removed again.
  EXPECT_FALSE(list.ExtractFrom(cut.get(), 0));
  EXPECT_TRUE(LogHas(logged, "'StrLst:Extr:E003'"));
  EXPECT_EQ(logged.app->GetCorruptDataErrors(), 2) << "a damaged file is no program fault";
  EXPECT_EQ(Entries(list), (Texts{"a"}));
}

TEST(StringList, ReadsTheLinesOfATextFileThatAreNotBlank) {
  messages_testing::LoggedRun logged;
  const std::string path = logged.folder.File("lines.txt");
  {
    // Binary mode keeps the line ends as written here, and the inner block closes the file before
    // it is read.
    std::ofstream out(path, std::ios::binary);
    out << "heading\r\n\r\n  one \r\n \t \r\ntwo";
  }
  FStringList lines = ListOf({"old"});
  // Reading replaces the old entries. Lines of blanks and tabs are dropped, but the blanks around
  // "one" stay; the second argument leaves out the first line.
  ASSERT_TRUE(lines.ReadFile(path.c_str(), FALSE));
  EXPECT_EQ(Entries(lines), (Texts{"heading", "  one ", "two"}));
  ASSERT_TRUE(lines.ReadFile(path.c_str(), TRUE));
  EXPECT_EQ(Entries(lines), (Texts{"  one ", "two"}));
  EXPECT_FALSE(lines.ReadFile(logged.folder.File("absent.txt").c_str(), FALSE));
  EXPECT_EQ(Entries(lines), (Texts{"  one ", "two"}));  // untouched when there is no file
}
