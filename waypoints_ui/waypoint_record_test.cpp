/*
 * Checks how a waypoint record presents its columns as text and how records survive storage in a
 * table file. Records are built in memory and inserted into a table; most of the storage tests
 * then load the file through a new FWaypoints object, so the results come from disk and not from
 * the table that wrote them. Two tests also look at the file's bytes, one to confirm the older
 * layout and one to alter the record length so that loading must fail.
 */
#include "waypoints/waypoint_record.h"

#include <gtest/gtest.h>

#include "waypoints/waypoint_table_cursor.h"
#include "waypoints_ui/waypoint_test_support.h"

namespace {

using WaypointRecord = WaypointTableTest;

TEST_F(WaypointRecord, ColumnsAreGivenByTheirIds) {
  CWaypointRecord record = Record("Lasham", "LAS", 51.1875, -1.0325);
  record.SetType("AT,5");
  struct Case {
    int column;
    const char* text;
  };
  // Only the part of the type before the comma is shown. Positions appear as degrees and minutes:
  // 0.1875 degrees is 11.25 minutes and 0.0325 degrees is 1.95 minutes. An unknown column id gives
  // empty text.
  const Case cases[] = {{CWaypointRecord::kColumnType, "AT"},
                        {CWaypointRecord::kColumnElevation, "0"},
                        {CWaypointRecord::kColumnLatitude, "51 11.250 N"},
                        {CWaypointRecord::kColumnLongitude, "001 01.950 W"},
                        {CWaypointRecord::kColumnDescription, ""},
                        {4711, ""}};
  for (const Case& c : cases) EXPECT_EQ(record.GetDetailText(c.column), c.text) << c.column;
  record.SetType("p");
  EXPECT_EQ(record.GetDetailText(CWaypointRecord::kColumnType), "p") << "no comma: the whole type";
  // Setting the description must not spill into the neighbouring text columns.
  record.SetDescription("x");
  EXPECT_EQ(record.GetSource(), "");
  EXPECT_EQ(record.GetExactPoint(), "");
  // 100 m divided by 0.3048 is 328.08, shown as 328.
  record.SetElevation(100.0);
  EXPECT_EQ(record.GetDetailText(CWaypointRecord::kColumnElevation), "328") << "metres shown in feet";
}

TEST_F(WaypointRecord, ColumnsReadBackExactlyAsTheyWereWritten) {
  auto table = NewTable();
  CWaypointRecord record = Record("Lasham", "LAS", 51.1875, -1.0325);
  record.SetSource("(closed in winter)");
  // Passing a CString stores the text itself, blanks included, unlike the numeric call in the test
  // above.
  record.SetElevation(CString(" 180 "));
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

// An older layout is kept as long as it can hold the columns in use, and raised only when a record
// brings columns it cannot store.
TEST_F(WaypointRecord, AVersion2FileKeepsItsTextsThroughReferencesUntilAColumnNeedsVersion3) {
  auto table = std::make_unique<FWaypoints>(programFolder.File("old.wpt").c_str());
  // The version has to be chosen before CreateFile writes the file.
  table->SetLayoutVersion(2);
  ASSERT_TRUE(table->CreateFile());
  CWaypointRecord lasham = Record("Lasham", "LAS", 51.1875, -1.0325);
  lasham.SetExactPoint("Hangar");
  lasham.SetDescription("Club site, all week");
  ASSERT_EQ(table->InsertRecord(lasham, 0), FRecordTable::kResultInserted);
  // Replaces the table with a freshly loaded one, so the checks after it see what reached the
  // file.
  const auto reread = [&] {
    table = std::make_unique<FWaypoints>(programFolder.File("old.wpt").c_str());
    EXPECT_TRUE(table->Load());
  };
  const std::string bytes = ReadBytes(programFolder.File("old.wpt"));
  const std::size_t name = bytes.find("Lasham");
  ASSERT_NE(name, std::string::npos);
  // Steps back from the name to the start of its record, where the byte at offset 2 holds the
  // area's length. The cast to unsigned char keeps a byte above 127 from comparing as negative.
  const std::size_t chain = name - CWaypointRecord::kNameOffset;
  EXPECT_EQ(static_cast<unsigned char>(bytes[chain + 2]), CWaypointRecord::kAreaLength) << "the area's length";
  // The explicit length of 7 includes the terminating zero, which the search would otherwise leave
  // out.
  EXPECT_NE(bytes.find(std::string("Hangar\0", 7)), std::string::npos) << "the text behind its reference";
  reread();
  EXPECT_EQ(table->GetLayoutVersion(), 2);
  auto back = table->GetRecordByName("Lasham", TRUE);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetExactPoint(), "Hangar");
  EXPECT_EQ(back->GetDescription(), "Club site, all week");
  // The longer text cannot stay in the old text's place, yet the layout must remain version 2.
  back->SetDescription("Club site, weekends only - a longer text that needs a new place");
  EXPECT_EQ(table->ReplaceRecord(*back), FRecordTable::kResultReplaced);
  reread();
  EXPECT_EQ(table->GetLayoutVersion(), 2) << "nothing needed version 3 yet";
  EXPECT_EQ(table->GetRecordByName("Lasham", TRUE)->GetDescription(),
            "Club site, weekends only - a longer text that needs a new place");

  CWaypointRecord odiham = Record("Odiham", "ODI", 51.2341, -0.9428);
  // Source and elevation are the columns that Lasham's record did not use; storing them raises the
  // version, and Lasham's texts must survive the rewrite.
  odiham.SetSource("BGA");
  odiham.SetElevation(CString("123"));
  ASSERT_EQ(table->InsertRecord(odiham, 0), FRecordTable::kResultInserted);
  reread();
  EXPECT_EQ(table->GetLayoutVersion(), FWaypoints::kExtensionVersion) << "rewritten rather than losing columns";
  EXPECT_EQ(table->GetRecordByName("Odiham", TRUE)->GetElevation(), "123");
  EXPECT_EQ(table->GetRecordByName("Lasham", TRUE)->GetExactPoint(), "Hangar");
}

// A block holds 74 records, so the 75th is the first to need a second block.
TEST_F(WaypointRecord, SeventyFiveRecordsTakeTwoBlocks) {
  auto table = NewTable();
  for (int i = 0; i < 75; ++i) {
    const std::string name = "Point " + std::to_string(100 + i);
    ASSERT_GE(table->InsertRecord(Record(name.c_str(), "", 51, -1 + i * 0.01), 0), FRecordTable::kResultInserted);
  }
  FWaypoints reread(table->GetPathName());
  ASSERT_TRUE(reread.Load());
  EXPECT_EQ(reread.CountRecords(), 75);
  EXPECT_EQ(reread.GetBlockCount(), 2);
  // Positions count from 1: number 75 was made with i = 74, which gives "Point 174".
  EXPECT_EQ(reread.GetWaypointAt(75).GetName(), "Point 174");
}

TEST_F(WaypointRecord, AFileOfAnotherRecordLengthIsRefused) {
  auto table = NewTable();
  ASSERT_EQ(table->InsertRecord(Record("Lasham", "LAS", 51.1875, -1.0325), 0), FRecordTable::kResultInserted);
  std::string bytes = ReadBytes(table->GetPathName().str());
  // The two 16-bit numbers are stored low byte first. The length of 4 is given because the text
  // contains zero bytes.
  const std::size_t shape = bytes.find(std::string("\x4A\x00\x6E\x00", 4));  // 74 slots of 110 bytes
  ASSERT_NE(shape, std::string::npos);
  // Changes the low byte of the record length from 110 to 100 and leaves the slot count alone.
  bytes[shape + 2] = 100;
  // The temporary stream is closed at the end of this statement, so the altered bytes are in the
  // file before Load reads it.
  std::ofstream(table->GetPathName().str(), std::ios::binary) << bytes;
  TakeBoxes();
  FWaypoints reread(table->GetPathName());
  EXPECT_FALSE(reread.Load());
  EXPECT_EQ(reread.CountRecords(), 0);
  const auto boxes = TakeBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].find("E0507"), std::string::npos) << boxes[0];
}

}  // namespace
