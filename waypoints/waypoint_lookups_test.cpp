/*
 * Checks the table's lookups, label map, temporary names and whole-table replacement on small
 * tables made for each test. Records are kept in name order, so the expected record numbers follow
 * the alphabet and not the order of the Insert calls. Tests that look up labels after Insert
 * rebuild the label map first. The record list's own ordering and a waypoint's passage through a
 * buffer are checked as well.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/block_buffer.h"
#include "messages/test_report_sink.h"
#include "platform/core/box_styles.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoint_record_list.h"
#include "waypoints/waypoint_table_cursor.h"
#include "waypoints/waypoint_table_test_run.h"

namespace {

class WaypointLookups : public WaypointTableRun {
 protected:
  void SetUp() override {
    WaypointTableRun::SetUp();
    map.UseProjection(2);
    table = NewTable();
  }

  // Taken by value, so the number is set on a copy. The flags are 0, so no rebuild of the label
  // map is asked for. A failed ASSERT here leaves only this helper, and the calling test goes on.
  void Insert(CWaypointRecord record, const char* number = "") {
    record.SetNumber(number);
    ASSERT_EQ(table->InsertRecord(record, 0), FRecordTable::kResultInserted);
  }

  // Reads through a cursor of its own, so the table's own cursor is not used for the walk.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    CTableCursor cursor(table.get(), 0);
    while (cursor.Next()) names.push_back(CWaypointRecord::ReadWaypoint(cursor.GetRecord()).GetName().str());
    return names;
  }

  std::unique_ptr<FWaypoints> table;
};

TEST_F(WaypointLookups, NumbersAreFoundWithoutLeadingZerosAndTheFirstFreeIsTheNextHundred) {
  EXPECT_EQ(table->GetFirstFreeNumber(), 100) << "no numbers";
  Insert(Record("Alpha", "A", 51, -1), "A12");
  Insert(Record("Bravo", "B", 51, -1.1), "");
  EXPECT_EQ(table->GetFirstFreeNumber(), 100) << "none numeric";
  Insert(Record("Charlie", "C", 51, -1.2), "7");
  Insert(Record("Delta", "D", 51, -1.3), "0");
  Insert(Record("Echo", "E", 51, -1.4), "99");
  EXPECT_EQ(table->GetWaypointByNumber("007").GetName(), "Charlie");
  EXPECT_EQ(table->GetWaypointByNumber("000").GetName(), "Delta");
  EXPECT_EQ(table->GetWaypointByNumber("a12").GetName(), "Alpha");
  EXPECT_TRUE(table->GetWaypointByNumber("").IsUndefined());
  // The highest number is now 99, and 99 + 1 is already a multiple of 100.
  EXPECT_EQ(table->GetFirstFreeNumber(), 100);
  Insert(Record("Foxtrot", "F", 51, -1.5), "100");
  // 100 is taken, so 101 is rounded up to 200.
  EXPECT_EQ(table->GetFirstFreeNumber(), 200);
  Insert(Record("Golf", "G", 51, -1.6), "250");
  EXPECT_EQ(table->GetFirstFreeNumber(), 300);
}

TEST_F(WaypointLookups, RecordsAreFoundByNameAndLabelAndReplacedInPlace) {
  Insert(Record("Lasham", "LAS", 51.1875, -1.0325));
  Insert(Record("Odiham", "ODI", 51.2341, -0.9428));
  table->RebuildLabelMap();
  EXPECT_EQ(table->GetWaypointAt(2).GetName(), "Odiham");
  // The table holds two records, so number 3 is just past the end.
  EXPECT_TRUE(table->GetWaypointAt(3).IsUndefined());
  EXPECT_EQ(table->GetWaypointByLabel("ODI").GetName(), "Odiham");
  EXPECT_TRUE(table->GetWaypointByLabel("odi").IsUndefined()) << "case counts";
  EXPECT_EQ(table->GetRecordByName("lasham", FALSE), nullptr);
  auto lasham = table->GetRecordByName("Lasham", TRUE);
  ASSERT_NE(lasham, nullptr);
  lasham->SetDescription("Club site");
  // The name is unchanged, so the record is updated where it stands. GetRecordByName has just put
  // the table's own cursor on it, as ReplaceRecord requires.
  EXPECT_EQ(table->ReplaceRecord(*lasham), FRecordTable::kResultReplaced);
  EXPECT_EQ(table->GetRecordByLabel("LAS", TRUE)->GetDescription(), "Club site");

  auto renamed = table->GetRecordByName("Odiham", TRUE);
  renamed->SetWaypoint(FWaypoint(renamed->GetWaypoint().GetGeoPoint(), "Alton", "ALT"));
  // With the new name the record goes in ahead of Lasham. The replacement also rebuilds the label
  // map, so the FindLabel check below needs no rebuild of its own.
  table->ReplaceRecord(*renamed);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alton", "Lasham"})) << "a new name moves the record";
  EXPECT_EQ(table->FindLabel("ALT"), 1);
}

// The label map gives the last record, in name order, of a label held twice; a label filling
// its eight bytes is whole; case counts.
TEST_F(WaypointLookups, TheLabelMapGivesTheLastRecordOfEachLabel) {
  Insert(Record("Bravo", "SAME", 51, -1.1));
  Insert(Record("Alpha", "SAME", 51, -1.0));
  Insert(Record("Charlie", "EIGHTCHR", 51, -1.2));
  Insert(Record("Delta", "eightchr", 51, -1.3));
  Insert(Record("Echo", "SAM", 51, -1.4));
  table->RebuildLabelMap();
  // In name order the records are Alpha 1, Bravo 2, Charlie 3, Delta 4 and Echo 5, so the later
  // "SAME" is Bravo's although it was inserted first. 0 means not found: "EIGHTCHR9" must not
  // match by its first eight characters, nor "EIGHT" as a beginning.
  const struct {
    const char* label;
    LONG number;
  } cases[] = {{"SAME", 2}, {"EIGHTCHR", 3}, {"eightchr", 4}, {"SAM", 5}, {"EIGHTCHR9", 0}, {"EIGHT", 0}, {"same", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(table->FindLabel(c.label), c.number) << c.label;
  EXPECT_EQ(table->GetWaypointByLabel("SAME").GetName(), "Bravo");
}

TEST_F(WaypointLookups, TheNearestRecordIsNeverOneWithoutAGridPoint) {
  // Comes before Somewhere in name order, so a search that accepted undefined grid points would
  // meet this one first.
  Insert(CWaypointRecord(FWaypoint(FGeoPoint(51, -1), FGridPoint::Undefined(), "NOW", "Nowhere")));
  Insert(CWaypointRecord(FWaypoint(FGeoPoint(51, -1), FGridPoint(5000, 5000), "SOM", "Somewhere")));
  const auto nearest = table->FindNearestRecord(FGridPoint(0, 0));
  ASSERT_NE(nearest, nullptr);
  EXPECT_EQ(nearest->GetName(), "Somewhere");
}

TEST_F(WaypointLookups, TemporaryWaypointsTakeTheFirstFreeGeneratedName) {
  const FGridPoint at = map.GeoToGrid(FGeoPoint(51.5, -1.5));
  messages_testing::RecordingReportSink sink;
  const FWaypoint first = table->GenerateTemporary(at, sink);
  EXPECT_EQ(first.GetName(), "Waypoint001");
  EXPECT_EQ(first.GetLabel(), "W001");
  EXPECT_NEAR(first.GetGeoPoint().GetLatitude(), 51.5, 1e-9);
  EXPECT_TRUE(table->IsTemporary(first));

  Insert(Record("Waypoint0032", "X", 51, -1));  // begins with Waypoint003
  // Blocks the second generated name by its label alone, as the name has nothing in common with
  // it.
  Insert(Record("Other", "W002", 51, -1.1));
  table->RebuildLabelMap();
  EXPECT_EQ(table->GenerateTemporary(at, sink).GetName(), "Waypoint004") << "2 by label, 3 by name";
  EXPECT_FALSE(table->IsTemporary(Record("Other", "W002", 51, -1).GetWaypoint()));

  map.UseProjection(77);  // nothing converts
  EXPECT_TRUE(table->GenerateTemporary(at, sink).IsUndefined());
  // The two kept are Waypoint001 and Waypoint004.
  EXPECT_EQ(table->GetTemporaryWaypoints().GetCount(), 2) << "an undefined one is not kept";
}

TEST_F(WaypointLookups, WhenEveryTemporaryNameIsTakenTheSinkIsWarned) {
  const FGridPoint at = map.GeoToGrid(FGeoPoint(51.5, -1.5));
  messages_testing::RecordingReportSink sink;
  // Uses up all 999 generated names without a report; the next call must return an undefined
  // waypoint and report once.
  for (int i = 1; i <= 999; ++i) ASSERT_FALSE(table->GenerateTemporary(at, sink).IsUndefined()) << i;
  EXPECT_TRUE(sink.reports.empty());
  EXPECT_TRUE(table->GenerateTemporary(at, sink).IsUndefined());
  EXPECT_EQ(sink.ReportIds(), std::vector<UINT>{kIdsNoTemporaryName});
  EXPECT_EQ(table->GetTemporaryWaypoints().GetCount(), 999);
}

TEST_F(WaypointLookups, ReplacingAllRecordsKeepsTheOldTableWhenAnyRecordFails) {
  Insert(Record("Lasham", "LAS", 51.1875, -1.0325));
  Insert(Record("Odiham", "ODI", 51.2341, -0.9428));
  FWaypointRecordList list;
  list.Add(new CWaypointRecord(Record("Parham", "PAR", 50.925, -0.475)));
  auto* huge = new CWaypointRecord(Record("Huge", "HUG", 51, -1));
  huge->SetDescription(CString('x', 70000));  // more than a stored text holds
  list.Add(huge);

  // The replacement is made to fail twice: first with the box answered No, then with Yes to the
  // Q1783 question and OK to the others. The old records must survive both.
  run.AnswerBoxes({IDNO});
  EXPECT_FALSE(table->ReplaceAllRecords(list));
  run.AnswerBoxesWith([](const FTestRun::Box& box) {
    return box.text.rfind("Q1783", 0) == 0 ? IDYES : IDOK;
  });
  EXPECT_FALSE(table->ReplaceAllRecords(list));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Lasham", "Odiham"}));
  // A second table loads the file from disk, so the check does not rest on what the first one
  // holds in memory.
  FWaypoints reread(table->GetPathName());
  ASSERT_TRUE(reread.Load());
  EXPECT_EQ(reread.CountRecords(), 2) << "the file is the old one";
  // The folder may hold only the waypoint file and its companion after the failed tries.
  for (const auto& entry : std::filesystem::directory_iterator(programFolder.File(""))) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "club.wpt" || name == "club.tsk") << name << ": no staging file left";
  }

  // With the oversized record gone the same list goes through. Parham then stands second after
  // Alton, and its label is found without a rebuild here.
  list.DeleteElement(huge);
  list.Add(new CWaypointRecord(Record("Alton", "ALT", 51.15, -0.97)));
  EXPECT_TRUE(table->ReplaceAllRecords(list));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alton", "Parham"}));
  EXPECT_EQ(table->FindLabel("PAR"), 2);
  FWaypoints again(table->GetPathName());
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.CountRecords(), 2);
}

TEST(WaypointRecordList, InsertByLabelKeepsLabelOrderAndArrivalAmongEquals) {
  FWaypointRecordList list;
  // "B" and "b" are equal without case, so "B" stays ahead because it came first. "Z" at the end
  // shows that case is ignored, since by byte value it would stand before "a".
  for (const char* label : {"m", "B", "a", "b", "Z"})
    list.InsertByLabel(new CWaypointRecord(FWaypoint(FGeoPoint(), FGridPoint(), label, CString(label) + "-name")));
  std::vector<std::string> labels;
  for (int i = 0; i < static_cast<int>(list.GetCount()); ++i) labels.push_back(list.GetRecordAt(i)->GetLabel().str());
  EXPECT_EQ(labels, (std::vector<std::string>{"a", "B", "b", "m", "Z"}));
}

TEST_F(WaypointLookups, AWaypointTravelsThroughABufferByTheWaypointFormat) {
  const FWaypoint waypoint(FGeoPoint(51.1875, -1.0325), FGridPoint(1000.5, 2000.25), "LAS", "Lasham Airfield");
  FBuffer out(256);
  ASSERT_TRUE(waypoint.Assign(&out, "waypoint"));
  // The doubles take 4 * 8 = 32 bytes and the label 8; the name has 15 characters and takes 20
  // with its padding.
  EXPECT_EQ(out.GetPosition(), 32 + 8 + 20) << "four doubles, then \"LAS\" and the name padded";
  FBuffer in(256);
  // The bytes go to a fresh buffer, whose position the writing has not moved.
  std::memcpy(in.GetData(), out.GetData(), 256);
  FWaypoint back;
  ASSERT_TRUE(back.Extract(&in, "waypoint"));
  EXPECT_TRUE(back.Equals(waypoint));
  run.ForgetBoxes();
  EXPECT_FALSE(back.Extract(&in, "no such format"));
  EXPECT_TRUE(back.Equals(waypoint)) << "unchanged";
}

}  // namespace
