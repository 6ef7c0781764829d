/*
 * Checks the column texts of a waypoint record, their round trip through a table file, and the
 * refusal of a file with another record length. The fixture supplies the records and tables; both
 * file tests insert a record first and then read the file through a new object.
 */
#include "waypoints/waypoint_record.h"

#include <gtest/gtest.h>

#include "waypoints/waypoint_table_cursor.h"
#include "waypoints/waypoint_test_support.h"

namespace {

using WaypointRecord = WaypointTableTest;

TEST_F(WaypointRecord, ColumnsAreGivenByTheirIds) {
  CWaypointRecord record = Record("Lasham", "LAS", 51.1875, -1.0325);
  record.SetType("AT,5");
  struct Case {
    int column;
    const char* text;
  };
  // The minutes are the fraction times 60: 0.1875 gives 11.250 and 0.0325 gives 01.950, with the
  // negative longitude shown as W.
  const Case cases[] = {{CWaypointRecord::kColumnType, "AT"},
                        {CWaypointRecord::kColumnElevation, "0"},
                        {CWaypointRecord::kColumnLatitude, "51 11.250 N"},
                        {CWaypointRecord::kColumnLongitude, "001 01.950 W"},
                        {CWaypointRecord::kColumnDescription, ""},
                        {4711, ""}};
  for (const Case& c : cases) EXPECT_EQ(record.GetDetailText(c.column), c.text) << c.column;
  record.SetType("p");
  EXPECT_EQ(record.GetDetailText(CWaypointRecord::kColumnType), "p") << "no comma: the whole type";
  // Writing the last column grows the list, so the skipped columns must read as empty.
  record.SetDescription("x");
  EXPECT_EQ(record.GetSource(), "");
  EXPECT_EQ(record.GetExactPoint(), "");
  record.SetElevation(100.0);
  // 100 / 0.3048 is 328.08, shown without decimals.
  EXPECT_EQ(record.GetDetailText(CWaypointRecord::kColumnElevation), "328") << "metres shown in feet";
}

TEST_F(WaypointRecord, ColumnsReadBackExactlyAsTheyWereWritten) {
  auto table = NewTable();
  CWaypointRecord record = Record("Lasham", "LAS", 51.1875, -1.0325);
  record.SetSource("(closed in winter)");
  record.SetElevation(CString(" 180 "));
  // The comma and the quotes would split or end the column if the CSV join did not quote them.
  record.SetExactPoint("(north, \"east\"");
  record.SetDescription("line one\nline two");
  ASSERT_EQ(table->InsertRecord(record, 0), FRecordTable::kResultInserted);
  const auto back = FWaypointTableCursor(table.get(), 1).GetWaypointRecord();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetSource(), "(closed in winter)") << "brackets are ordinary characters";
  EXPECT_EQ(back->GetElevation(), " 180 ") << "blanks stay";
  EXPECT_EQ(back->GetExactPoint(), "(north, \"east\"");
  EXPECT_EQ(back->GetDescription(), "line one\nline two");
}

TEST_F(WaypointRecord, AFileOfAnotherRecordLengthIsRefused) {
  auto table = NewTable();
  ASSERT_EQ(table->InsertRecord(Record("Lasham", "LAS", 51.1875, -1.0325), 0), FRecordTable::kResultInserted);
  std::string bytes = ReadBytes(table->GetPathName().str());
  const std::size_t shape = bytes.find(std::string("\x4A\x00\x6E\x00", 4));  // 74 slots of 110 bytes
  ASSERT_NE(shape, std::string::npos);
  // Offset 2 is the low byte of the record length, so 110 becomes 100 while the slot count stays
  // 74.
  bytes[shape + 2] = 100;
  std::ofstream(table->GetPathName().str(), std::ios::binary) << bytes;
  // Discards earlier boxes, so that boxes[0] below comes from the load.
  TakeBoxes();
  FWaypoints reread(table->GetPathName());
  EXPECT_FALSE(reread.Load());
  EXPECT_EQ(reread.CountRecords(), 0);
  const auto boxes = TakeBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].find("E0507"), std::string::npos) << boxes[0];
}

}  // namespace
