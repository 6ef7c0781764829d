/*
 * Exercises the definition set through its lookups, its indexes, the stored table and the printed
 * report. Stored tables are made by StoreTable from plain strings, so reading is tested apart from
 * the set's own writing. Refusals are checked by the message box they raise as well as by the
 * result, which is why the fixture holds a test run. The report test uses a logged run instead and
 * reads the file back.
 */
#include "foundation/definition_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/block_buffer.h"
#include "foundation/dword_list.h"
#include "foundation/nested_csv_list.h"
#include "foundation/string_list.h"
#include "foundation/test_lists.h"
#include "messages/object_describers.h"
#include "messages/test_run.h"

using foundation_testing::LastBoxText;
using foundation_testing::LogicBox;
using foundation_testing::Values;

namespace {

std::size_t BoxCount() { return messages_testing::RunBoxes().size(); }

// A block buffer holding the strings as a stored string list, positioned at its start.
void StoreTable(FBuffer& buffer, const std::vector<CString>& strings) {
  FStringList list;
  for (const CString& s : strings) list.AddTail(s);
  // The buffer is sized from the list before writing, so GetBufferLength and AssignTo must agree
  // on the layout. 512 is the string list type, the one kind the set accepts.
  FBuffer written(list.GetBufferLength());
  // A failed ASSERT leaves only this helper; the calling test carries on with whatever its buffer
  // held.
  ASSERT_TRUE(list.AssignTo(&written, 512));
  foundation_testing::Load(buffer, foundation_testing::Written(written));
}

// Pairs each title with the column item's id, which is its width, so one comparison covers text,
// width and order.
std::vector<std::pair<std::string, LONG>> ColumnsOf(const FDefinitionSet& set) {
  std::vector<std::pair<std::string, LONG>> columns;
  for (int i = 0; i < set.GetColumns().GetCount(); ++i) {
    const FItem* column = set.GetColumns().GetItemAt(i);
    columns.emplace_back(column->GetName().GetString(), column->GetId());
  }
  return columns;
}

class DefinitionSet : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so each one gets its own run.
  FTestRun app;
};

TEST_F(DefinitionSet, FieldLookups) {
  FDefinitionSet set(0, "");
  // Id 7 is added before 3, so results in set order can be told from results sorted by id.
  set.AddFromList(7, "fli,Flight,FI,1,1,4096");
  set.AddFromList(3, "cairn,(10,10),(8,8)");
  set.AddFromList(4, "half,2.5,-2.5,0.4,,x");
  EXPECT_EQ(set.GetDefinitionKey(7), "fli");
  EXPECT_EQ(set.GetSecondField(7), "Flight");
  EXPECT_EQ(set.GetDefinitionField(7, 2), "FI");
  EXPECT_EQ(set.GetDefinitionWord(7, 3), 1);
  EXPECT_EQ(set.GetDefinitionInteger(7, 5, -1), 4096);
  EXPECT_EQ(set.GetDefinitionField(7, 9), "");
  // Field -1 asks for the whole text, and the sub-field 0 is then ignored.
  EXPECT_EQ(set.GetDefinitionSubfield(7, -1, 0), "fli,Flight,FI,1,1,4096");
  EXPECT_EQ(set.FindIdByField("fli", 0), 7);
  EXPECT_EQ(set.FindIdByField("FLI", 0), 0);
  EXPECT_EQ(set.GetDefinitionByKey("fli"), "fli,Flight,FI,1,1,4096");
  EXPECT_EQ(set.GetDefinitionByKey("FLI"), "");

  EXPECT_EQ(set.GetDefinitionSubfield(3, 1, -1), "10,10");
  // Field 2 is "8,8" without its brackets, and its second part is "8".
  EXPECT_EQ(set.GetDefinitionSubfield(3, 2, 1), "8");
  // Row 7 has six fields; row 3 has only three, since each bracketed group is one.
  EXPECT_EQ(set.GetMaxFieldCount(), 6);

  // The pairs are field and expected value: 2.5 and -2.5 round away from zero to 3 and -3, 0.4
  // falls to 0, and the empty field and "x" both read as 0.
  const std::pair<int, int> rounded[] = {{1, 3}, {2, -3}, {3, 0}, {4, 0}, {5, 0}};
  for (auto [field, value] : rounded) EXPECT_EQ(set.GetDefinitionInteger(4, field, -1), value) << field;

  FDWORDList ids;
  for (DWORD id : {4u, 99u, 7u}) ids.AddValue(id);
  const FStringList keys = set.GetKeysOf(ids);
  // Id 99 has no definition, yet it keeps its place as the empty entry in the middle.
  EXPECT_EQ(keys.GetCSVLine(FALSE, FALSE), "half,,fli");
  FStringList wanted;
  wanted.AddTail("cairn");
  wanted.AddTail("fli");
  // The wanted keys are given as cairn, fli, but the ids follow the set: 7, then 3.
  EXPECT_EQ(Values(set.FindIdsByField(wanted, 0)), (std::vector<DWORD>{7, 3}));

  FDefinitionSet only(0, "");
  only.AddFromList(3, "cairn,(10,10),(8,8)");
  EXPECT_EQ(only.GetMaxFieldCount(), 3);
  EXPECT_EQ(FDefinitionSet(0, "").GetMaxFieldCount(), 0);
  EXPECT_EQ(only.GetFieldOfEach(2).GetCSVLine(FALSE, FALSE), "8,8");
  // This list has one empty entry for the missing field, while the empty set below gives a list
  // with no entries.
  EXPECT_EQ(only.GetFieldOfEach(5).GetCSVLine(FALSE, FALSE), "");
  EXPECT_TRUE(FDefinitionSet(0, "").GetFieldOfEach(0).IsEmpty());
}

TEST_F(DefinitionSet, LaterDefinitionsWinTheIndexesAndWalksSeeBoth) {
  FDefinitionSet set(0, "");
  set.AddFromList(5, "first,1");
  // The same id under another key: the id index moves to this row, while "first" stays in the key
  // index, as the copy further down shows.
  set.AddFromList(5, "second,2");
  EXPECT_EQ(set.GetDefinition(5), "second,2");
  FItemDefinitionCursor cursor(&set);
  std::vector<std::string> walked;
  while (cursor.Next()) walked.push_back((cursor.GetCurrentName() + "/" + cursor.GetCurrentField(1)).GetString());
  EXPECT_EQ(walked, (std::vector<std::string>{"first,1/1", "second,2/2"}));
  FItemDefinitionCursor nothing(nullptr);
  EXPECT_FALSE(nothing.Next());
  EXPECT_EQ(nothing.GetCurrentField(0), "");

  // Id 0 cannot be indexed by id; the key still finds it.
  const std::size_t before = BoxCount();
  set.AddFromList(0, "X");
  EXPECT_EQ(BoxCount(), before + 1);
  EXPECT_EQ(LastBoxText(), LogicBox("PtrHash:Insrt1:E001"));
  EXPECT_EQ(set.GetDefinitionByKey("X"), "X");
  EXPECT_EQ(set.GetDefinition(0), "");
  // The row with id 0 counts too, because it joined the list before the id index refused it.
  EXPECT_EQ(set.GetCount(), 3);

  // A copy rebuilds both indexes.
  FDefinitionSet copy(1, "copy");
  // The row with id 0 is added again during the copy, so it is in the copy's list as well and the
  // count stays 3.
  copy = set;
  EXPECT_EQ(copy.GetDefinition(5), "second,2");
  EXPECT_EQ(copy.GetDefinitionByKey("first"), "first,1");
  EXPECT_EQ(copy.GetCount(), 3);
  // Assignment takes over the id with the rest, so the copy's own id 1 is gone.
  EXPECT_EQ(copy.GetId(), 0);
}

TEST_F(DefinitionSet, ReadsAStoredTable) {
  FBuffer buffer;
  StoreTable(buffer, {"<table title=\"Colours\" columns=\"name,rgb\" />", "red,(255,0,0)", "green,(0,255,0)"});
  FDefinitionSet set(0, "");
  ASSERT_TRUE(set.ExtractFrom(&buffer, 512, nullptr));
  EXPECT_EQ(set.GetName(), "Colours");
  EXPECT_EQ(set.FindIdByField("red", 0), 1);
  EXPECT_EQ(set.FindIdByField("green", 0), 2);
  // "name" starts at 4 + 2 = 6, and "green" with 5 characters fits. "rgb" starts at 5 and grows to
  // 7 for "255,0,0".
  EXPECT_EQ(ColumnsOf(set), (std::vector<std::pair<std::string, LONG>>{{"name", 6}, {"rgb", 7}}));
  // 65280 is 0x0000FF00, the green byte alone. The two checks below get -1: the text "green" is
  // not read as a colour, and "blue" is not a key.
  EXPECT_EQ(set.GetDefinitionColour("green", 1), 65280u);
  EXPECT_EQ(set.GetDefinitionColour("green", 0), 0xFFFFFFFFu);
  EXPECT_EQ(set.GetDefinitionColour("blue", 1), 0xFFFFFFFFu);

  // Keys give the ids; a key not in the list gets 0, which the id index refuses.
  FItemList keyIds;
  keyIds.AddItem(40, "red", FALSE);
  StoreTable(buffer, {"<table title=\"Colours\" columns=\"name,rgb\" />", "red,(255,0,0)", "green,(0,255,0)"});
  ASSERT_TRUE(set.ExtractFrom(&buffer, 512, &keyIds));
  EXPECT_EQ(set.GetDefinitionKey(40), "red");
  // This 0 is the row's own id, not a failed search; the count of 2 below shows that the row is
  // there.
  EXPECT_EQ(set.FindIdByField("green", 0), 0);
  EXPECT_EQ(LastBoxText(), LogicBox("PtrHash:Insrt1:E001"));
  EXPECT_EQ(set.GetCount(), 2);  // the second load replaced the first

  // Rows wider than the columns add «COL n».
  StoreTable(buffer, {"<table columns=\"a,b\" />", "k,1,22,333"});
  ASSERT_TRUE(set.ExtractFrom(&buffer, 512, nullptr));
  EXPECT_EQ(set.GetName(), "Colours");  // no title: the name stays
  // The fields "k" and "1" fit the 3 characters of a and b. Fields three and four have no column,
  // so each adds a title of 5 characters with width 7.
  EXPECT_EQ(ColumnsOf(set),
            (std::vector<std::pair<std::string, LONG>>{{"a", 3}, {"b", 3}, {"COL 3", 7}, {"COL 4", 7}}));

  // A header the reader does not expect still lets the rows in.
  StoreTable(buffer, {"<table title = oops =\"x\" />", "only,1"});
  ASSERT_TRUE(set.ExtractFrom(&buffer, 512, nullptr));
  EXPECT_EQ(set.GetDefinition(1), "only,1");
}

TEST_F(DefinitionSet, WrongFieldTypesAreRefused) {
  FDefinitionSet set(0, "");
  set.AddFromList(1, "a,1");
  FBuffer buffer;
  StoreTable(buffer, {"<table />", "b,2"});
  EXPECT_FALSE(set.ExtractFrom(&buffer, 257, nullptr));
  EXPECT_EQ(LastBoxText(), LogicBox("DefnSet:ExtrFrm:E001"));
  // The type is refused before the set is cleared, so the old definition survives.
  EXPECT_EQ(set.GetDefinition(1), "a,1");
  EXPECT_EQ(set.GetBufferLength(9), 0);
  EXPECT_EQ(LastBoxText(), LogicBox("DefnSet:GetBufLen:E001"));
  EXPECT_EQ(StrDescribeDefinitionSet(nullptr), "(null)");
  EXPECT_EQ(StrDescribeDefinitionSet(&set), "<[x00000000] [0] '' [1]>");
}

TEST_F(DefinitionSet, StoredHeaderIsWellFormedAndReadsBack) {
  FDefinitionSet set(0, "Hill & \"Dale\" <1>");
  FStringList titles;
  titles.AddTail("name");
  titles.AddTail("rgb");
  set.SetColumns(titles);
  set.AddFromList(1, "red,(255,0,0)");
  const CString header = set.MakeTableHeader();
  // Find must give 0, so the header starts with this text. The quotes, ampersand and "<" are
  // escaped and ">" is left as it is; the search stops before the timestamp's value, which depends
  // on the clock.
  EXPECT_EQ(header.Find("<table title=\"Hill &amp; &quot;Dale&quot; &lt;1>\" timestamp=\""), 0) << header.GetString();
  // The expected ending is exactly 21 characters long, so columns must be the last attribute.
  EXPECT_EQ(header.Right(21), CString("columns=\"name,rgb\" />")) << header.GetString();

  FStringList stored;
  stored.AddTail(header);
  stored.AddTail("red,(255,0,0)");
  // GetBufferLength writes a header of its own, perhaps at a later second. Lengths still match
  // because the timestamp has a fixed width.
  EXPECT_EQ(set.GetBufferLength(512), stored.GetBufferLength());

  FBuffer buffer;
  StoreTable(buffer, {header, "red,(255,0,0)"});
  FDefinitionSet back(0, "");
  ASSERT_TRUE(back.ExtractFrom(&buffer, 512, nullptr));
  // Reading undoes the escaping, so the name returns with its quotes, ampersand and angle
  // brackets.
  EXPECT_EQ(back.GetName(), set.GetName());
  EXPECT_EQ(ColumnsOf(back), (std::vector<std::pair<std::string, LONG>>{{"name", 6}, {"rgb", 7}}));
}

}  // namespace

namespace {

TEST(DefinitionSetReport, TableInTheReportFile) {
  messages_testing::LoggedRun logged;
  const std::string reportPath = logged.folder.File("report.txt");
  { std::ofstream report(reportPath); }
  FDefinitionSet set(0, "");
  FStringList titles;
  titles.AddTail("name");
  titles.AddTail("rgb");
  set.SetColumns(titles);
  // This row only sets widths and is not added: name stays 6 wide and rgb grows from 5 to 7.
  set.WidenColumns(FNestedCSVList("green,(0,255,0)", FALSE, TRUE));
  set.AddFromList(1, "red,(255,0,0)");
  set.AddFromList(2, "magenta,(255,0,255),x");
  // The width of 10 is less than the 6 + 1 + 7 = 14 the columns need, so the table is made wider.
  set.ReportTable(23042, 10);  // "table"
  const std::vector<std::string> lines = messages_testing::SplitLines(messages_testing::ReadBytes(reportPath));
  std::vector<std::string> table;
  for (const std::string& line : lines)
    if (!line.empty() && line[0] != '/') table.push_back(line);
  // Titles are centred with "_" and long fields are cut to "mag..." and "255,...". The third field
  // has no column, so "x" is padded to the last width, 7.
  EXPECT_EQ(table, (std::vector<std::string>{"_name_ __rgb__", "red    255,0,0", "mag... 255,... x      "}));
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "//// End of Table ////"), lines.end());
  // The set was not read from a buffer, so its path is empty and the label stands alone.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "//// Path: ////"), lines.end());
}

}  // namespace

TEST_F(DefinitionSet, ARowOfSixteenThousandFieldsLoadsAndSavesWhole) {
  std::string row = "key";
  // Field 0 is "key" and field n holds the number n, up to 15999, which makes 16000 fields and
  // lets a lookup be checked against its own index.
  for (int i = 1; i < 16000; ++i) row += "," + std::to_string(i);
  FBuffer buffer;
  StoreTable(buffer, {"<table title=\"wide\" columns=\"key,name\" />", row.c_str()});
  FDefinitionSet set(0, "");
  ASSERT_TRUE(set.ExtractFrom(&buffer, 512, nullptr));
  EXPECT_EQ(set.GetDefinitionField(1, 15999), "15999");
  // Two columns come from the header; the other 13998 are added as the row is read.
  ASSERT_EQ(set.GetColumns().GetCount(), 16000);
  EXPECT_EQ(set.GetColumns().GetItemAt(1)->GetId(), 6);       // "name" + 2
  EXPECT_EQ(set.GetColumns().GetItemAt(9999)->GetId(), 11);   // "COL 10000" + 2
  const CString header = set.MakeTableHeader();
  EXPECT_NE(header.Find("key,name,COL 3,"), -1);
  EXPECT_NE(header.Find(",COL 16000\""), -1);
  FStringList stored;
  stored.AddTail(header);
  stored.AddTail(row.c_str());
  EXPECT_EQ(set.GetBufferLength(512), stored.GetBufferLength());
}
