/*
 * Checks the waypoint table mostly by a round trip: one table writes a file, and a second loads it
 * and is searched. The projection must be chosen before either step, because the file is stamped
 * with the active chart's projection and Load refuses a different one. Warnings shown on the way
 * are collected with TakeBoxes and compared word for word. The last tests work on waypoints in
 * memory and need no file.
 */
#include "waypoints/waypoints.h"

#include <gtest/gtest.h>

#include "geo/projection.h"
#include "storage/blocked_file.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_table_test_run.h"

namespace {

// The name comes before the label here, the reverse of the constructor called below. The grid
// point is the same for each waypoint and has fractions on purpose, so that a test can see how a
// file rounds it.
FWaypoint At(double latitude, double longitude, const char* name, const char* label) {
  return FWaypoint(FGeoPoint(latitude, longitude), FGridPoint(1000.4, 2000.6), label, name);
}

// Waypoint files written and read under a current chart of a chosen projection.
class WaypointsTest : public WaypointTableRun {
 protected:
  void UseProjection(WORD id) { map.UseProjection(id); }

  // A file of the waypoints, given in name order.
  void Write(const std::vector<FWaypoint>& waypoints) {
    // LoadRecord fills the table in memory, and CreateFile then writes those blocks out in one go.
    // A failed ASSERT leaves only this helper, not the test that called it.
    FWaypoints table(path.c_str());
    for (const FWaypoint& waypoint : waypoints) {
      CWaypointRecord record(waypoint);
      ASSERT_TRUE(table.LoadRecord(&record));
    }
    ASSERT_TRUE(table.CreateFile());
  }

  std::string path = programFolder.File("club.wpt");
};

TEST_F(WaypointsTest, AWrittenFileReadsBackAndIsSearchedByLabelAndPosition) {
  UseProjection(2);
  const std::string full = "Abcdefghijklmnopqrstuvwx";  // the whole name field, no NUL
  Write({At(51.1875, -1.0325, full.c_str(), "ABC"), At(51.71, -2.28, "Nympsfield", "001NYM"),
         At(51.19, -1.03, "Odiham", "ODI")});
  // A second table, so that the answers come from the file and not from what Write held in memory.
  FWaypoints table(path.c_str());
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(table.CountRecords(), 3);
  EXPECT_EQ(table.GetLayoutVersion(), FWaypoints::kExtensionVersion);

  const FWaypoint first = table.FindByLabel("abc");
  EXPECT_EQ(first.GetName(), full.c_str());
  EXPECT_EQ(first.GetGridPoint().GetX(), 1000);  // whole metres
  // 2000.6 becomes 2001, so the value is rounded to the nearest metre and not cut off.
  EXPECT_EQ(first.GetGridPoint().GetY(), 2001);
  EXPECT_EQ(table.FindByLabel("0001nym").GetName(), "Nympsfield");  // leading zeros of both
  EXPECT_EQ(table.FindByLabel("1NYM").GetName(), "Nympsfield");
  EXPECT_TRUE(table.FindByLabel("LAS").IsUndefined());
  // The label map answers with a record number counted from 1, and Odiham is third in name order.
  // Unlike FindByLabel, it minds case, so "odi" gives 0.
  EXPECT_EQ(table.FindLabel("ODI"), 3);
  EXPECT_EQ(table.FindLabel("odi"), 0);

  struct Case {
    double latitude, longitude;
    const char* name;  // empty: none
  };
  // The tolerance is 1/3600 degree, about 0.00028. The second point is 0.0002 off in both
  // directions and still matches; the fourth is 0.0003 off in latitude and does not.
  for (const Case& c : {Case{51.1875, -1.0325, full.c_str()}, Case{51.1877, -1.0323, full.c_str()},
                        Case{51.19, -1.03, "Odiham"}, Case{51.1878, -1.0325, ""}, Case{51.5, -1.5, ""}}) {
    const FWaypoint found = table.FindByPosition(FGeoPoint(c.latitude, c.longitude));
    EXPECT_EQ(found.GetName(), c.name) << c.latitude << " " << c.longitude;
    EXPECT_EQ(found.IsUndefined(), *c.name == '\0');
  }
}

TEST_F(WaypointsTest, NamesAreFoundByEverShorterBeginnings) {
  UseProjection(2);
  Write({At(51.71, -2.28, "Nympsfield", "NYM"), At(51.2, -1.1, "Nympton", "NYT"), At(51.19, -1.03, "Odiham", "ODI")});
  FWaypoints table(path.c_str());
  ASSERT_TRUE(table.Load());
  struct Case {
    const char* text;
    int shortest;
    BOOL caseSensitive;
    const char* name;  // empty: none
  };
  // "Nympx" is cut back to "Nymp", which two names begin with, and Nympsfield wins as the first in
  // name order. "nympt" needs case ignored to reach Nympton. In the last case "Od" would match
  // Odiham, but the shortest beginning allowed is 3.
  for (const Case& c : {Case{"Odiham", -1, TRUE, "Odiham"}, Case{"Odi", -1, TRUE, "Odiham"},
                        Case{"Odiham Airfield", -1, TRUE, ""}, Case{"Odiham Airfield", 4, TRUE, "Odiham"},
                        Case{"Nympx", 4, TRUE, "Nympsfield"}, Case{"nympt", 4, TRUE, ""},
                        Case{"nympt", 4, FALSE, "Nympton"}, Case{"Nyx", 4, TRUE, ""}, Case{"", 4, TRUE, ""},
                        Case{"Od\xC3\xA9", 3, TRUE, ""}}) {
    EXPECT_EQ(table.FindByName(c.text, c.shortest, c.caseSensitive).GetName(), c.name) << c.text;
  }
}

TEST_F(WaypointsTest, WithoutAPathTheTableIsEmptyAfterAWarning) {
  UseProjection(2);
  FWaypoints table("");
  // Load succeeds here: with an empty path it only warns and returns 1, before any file is opened.
  EXPECT_TRUE(table.Load());
  EXPECT_EQ(table.CountRecords(), 0);
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"W0721  Warning - no 'waypoints' reference data for chart 'Club'"}));
}

TEST_F(WaypointsTest, AFileOfAnotherProjectionIsRefused) {
  UseProjection(3);
  Write({At(51.71, -2.28, "Nympsfield", "NYM")});
  // The file now carries projection 3 while the chart uses 2. Load compares the two before it
  // reads any block, so the table stays empty.
  UseProjection(2);
  FWaypoints table(path.c_str());
  EXPECT_FALSE(table.Load());
  EXPECT_EQ(table.CountRecords(), 0);
  const auto boxes = TakeBoxes();
  // Checked with ASSERT because the next line reads boxes[0].
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "W0431  Warning - chart 'Club' cannot use: '" + path +
                          "'\n\nThat file was created using a different map projection:'" +
                          FindProgramProjection(3)->GetName().GetString() + "'");
  EXPECT_FALSE(FWaypoints(programFolder.File("missing.wpt").c_str()).Load());
}

TEST_F(WaypointsTest, TheNearestRecordComesWithItsExtensionColumns) {
  UseProjection(2);
  {
    // This table lives in its own scope, so that the searches below run on a table loaded from the
    // file.
    FWaypoints table(path.c_str());
    ASSERT_TRUE(table.CreateFile());
    EXPECT_EQ(table.FindNearest(FGridPoint(0, 0)), nullptr) << "an empty table";
    struct Row {
      const char* name;
      double x;
      double y;
      const char* elevation;
    };
    // Charlie shares Alpha's grid point to force a tie, and its elevation holds a comma and quotes
    // to test how the column is stored.
    for (const Row& row : {Row{"Alpha", 1000, 1000, "123.5"}, Row{"Bravo", 5000, 5000, ""},
                           Row{"Charlie", 1000, 1000, "7, \"high\""}}) {
      CWaypointRecord record(FWaypoint(FGeoPoint(51, -1), FGridPoint(row.x, row.y), row.name, row.name));
      record.SetElevation(row.elevation);
      ASSERT_TRUE(table.AddRecord(&record, 0));
    }
  }
  FWaypoints table(path.c_str());
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(table.FindNearest(FGridPoint::Undefined()), nullptr);
  struct Case {
    FGridPoint point;
    const char* name;
    const char* elevation;
  };
  // The first point is 100 off Alpha in x and in y, and exactly as far off Charlie, so table order
  // decides. The second is 1000 off Bravo each way and much farther from the others.
  for (const Case& c : {Case{FGridPoint(1100, 900), "Alpha", "123.5"}, Case{FGridPoint(6000, 6000), "Bravo", ""}}) {
    const auto record = table.FindNearest(c.point);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetWaypoint().GetName(), c.name) << "the first of equals, in table order";
    EXPECT_EQ(record->GetElevation(), c.elevation);
  }
  // FindNearest can't return Charlie, because Alpha wins the tie, so record 3 is read directly.
  // Its columns are not in the record's own bytes: the file has to be opened with its header
  // before ReadExtension, as MakeRecord does.
  CTableCursor cursor(&table, 3);
  CWaypointRecord charlie(cursor.GetRecord(), 3);
  FBlockedFile file(&table);
  ASSERT_TRUE(file.OpenWithHeader());
  EXPECT_TRUE(charlie.ReadExtension(file, file.GetLayoutVersion()));
  file.Close();
  EXPECT_EQ(charlie.GetElevation(), "7, \"high\"") << "quoted as a CSV field and read back whole";
}

TEST_F(WaypointsTest, ATasksNamedTurnPointsTheFileLacksBecomeTemporaryOnce) {
  UseProjection(2);
  Write({At(51.19, -1.03, "Odiham", "ODI")});
  FWaypoints table(path.c_str());
  ASSERT_TRUE(table.Load());
  // A task's points: two named, one a bare position, and the file's point under another case.
  const std::vector<FWaypoint> task{At(51.19, -1.03, "Odiham", "ODI"), At(51.5, -1.2, "Far Hill", "FAR"),
                                    FWaypoint(FGeoPoint(51.6, -1.1), FGridPoint(), CString(), CString()),
                                    At(51.19, -1.03, "odiham", "ODI")};
  table.AddTaskTemporaries(task);
  // The second call must add nothing, since "Far Hill" and "odiham" are temporary by then.
  // "Odiham" is in the file and the bare position has no name, so neither joins.
  table.AddTaskTemporaries(task);
  std::vector<std::string> names;
  for (int i = 0; i < table.GetTemporaryWaypoints().GetCount(); ++i)
    names.push_back(table.GetTemporaryWaypoints().GetWaypointAt(i)->GetName().str());
  EXPECT_EQ(names, (std::vector<std::string>{"Far Hill", "odiham"})) << "names compared exactly";
}

TEST(Waypoint, AnEmptyLabelIsTheNamesFirstEightCharacters) {
  struct Case {
    const char* name;
    const char* label;
    const char* kept;
  };
  // Only an empty label is filled in: "NYM" stays as given, and "Lasham", with six characters, is
  // taken whole.
  for (const Case& c : {Case{"Nympsfield Gliding", "", "Nympsfie"}, Case{"Nympsfield Gliding", "NYM", "NYM"},
                        Case{"Lasham", "", "Lasham"}}) {
    const FWaypoint waypoint(FGeoPoint(51.7, -2.3), c.name, c.label);
    EXPECT_EQ(waypoint.GetLabel(), c.kept);
    EXPECT_EQ(waypoint.GetName(), c.name);
    EXPECT_EQ(waypoint.GetDisplayName(), c.name);
    EXPECT_FALSE(waypoint.IsUndefined());
    EXPECT_TRUE(waypoint.GetGridPoint().IsUndefined());  // no map shown
  }
  EXPECT_TRUE(FWaypoint().IsUndefined());
  const FWaypoint a = At(51, -1, "Odiham", "ODI");
  EXPECT_TRUE(a.Equals(At(51, -1, "Odiham", "ODI")));
  EXPECT_FALSE(a.Equals(At(51, -1, "Odiham", "odi")));
}

TEST(Waypoints, TheTemporaryWaypointsAreEmptiedOnRequest) {
  FWaypoints table("");
  // The list owns its elements, so the new waypoint passes to it and must not be deleted here.
  table.GetTemporaryWaypoints().AddTail(new FWaypoint(At(51, -1, "Waypoint001", "W001")));
  ASSERT_EQ(table.GetTemporaryWaypoints().GetCount(), 1);
  EXPECT_EQ(table.GetTemporaryWaypoints().GetWaypointAt(0)->GetLabel(), "W001");
  table.ClearTemporaries();
  EXPECT_EQ(table.GetTemporaryWaypoints().GetCount(), 0);
}

}  // namespace
