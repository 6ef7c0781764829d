// Task texts: titles, leg titles, list columns and values, arrows, descriptions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/decimal.h"
#include "tasks/task.h"
#include "tasks/task_columns.h"
#include "tasks/task_entry.h"
#include "tasks/task_test_support.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace task_texts_test {

// A and B share a latitude and B and C a longitude, so the first leg runs east and the second
// north, with a real turn at B.
const FWaypoint kA = TaskPoint("A", "Alpha", 51.0, -1.0);
const FWaypoint kB = TaskPoint("B", "Bravo", 51.0, -0.8);
const FWaypoint kC = TaskPoint("C", "Charlie", 51.2, -0.8);

TEST(TaskTexts, PointsAndLegsAreTitledByTheirLabels) {
  const auto task = TaskThrough({kA, kB, kC});
  EXPECT_EQ(task->GetPointTitle(0), "Start - A");
  EXPECT_EQ(task->GetPointTitle(1), "TP1 - B");
  EXPECT_EQ(task->GetPointTitle(2), "Finish - C");
  EXPECT_EQ(task->GetPointTitle(3), "");
  // A point without a label keeps the bare title, with no dangling separator. It is also the only
  // point of its task, and counts as the start.
  EXPECT_EQ(TaskThrough({TaskPoint("", "Nameless", 51, -1)})->GetPointTitle(0), "Start");

  EXPECT_EQ(task->GetEntry(0)->GetLegTitle(), "A");
  EXPECT_EQ(task->GetEntry(1)->GetLegTitle(), "A-B");
  EXPECT_EQ(task->GetEntry(2)->GetDescription(), "B-C");
  // A label ending in a hyphen must not lead to "A--B".
  const auto hyphen = TaskThrough({TaskPoint("A-", "", 51, -1), kB});
  EXPECT_EQ(hyphen->GetEntry(1)->GetLegTitle(), "A-B");
  // An entry that belongs to no task has no previous point to name.
  EXPECT_EQ(FTaskEntry(nullptr, kB).GetLegTitle(), "B");

  // TaskThrough sets no name itself, so the name expected here is the one the task takes on while
  // its points are appended.
  EXPECT_EQ(StrDescribeTask(task.get()), "<[3] A B C 'Bravo - Charlie'>");
  EXPECT_EQ(StrDescribeTask(nullptr), "<null>");
}

TEST(TaskTexts, ListColumnsGiveTheTextsOfThePointAndThePointBefore) {
  const auto task = TaskThrough({kA, kB, kC});
  const FTaskEntry* start = task->GetEntry(0);
  const FTaskEntry* turn = task->GetEntry(1);
  struct Case {
    int column;
    const char* start;
    const char* turn;
  };
  // 4242 is no column and must give an empty text. The degree sign's literals are split because a
  // hex escape would otherwise swallow the digits after it. A longitude of -0.8 is 0.8 * 60 = 48
  // minutes west.
  const Case cases[] = {
      {kColumnLabel, "A", "B"},          {kColumnOwnLabel, "A", "B"},    {kColumnPreviousLabel, "", "A"},
      {kColumnPreviousName, "", "Alpha"}, {kColumnName, "Alpha", "Bravo"}, {kColumnOwnName, "Alpha", "Bravo"},
      {kColumnLatitude, "N51\xC2\xB0" "00.000'", "N51\xC2\xB0" "00.000'"},
      {kColumnLongitude, "W1\xC2\xB0" "00.000'", "W0\xC2\xB0" "48.000'"},
      {4242, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(start->GetDetailText(c.column), c.start) << c.column;
    EXPECT_EQ(turn->GetDetailText(c.column), c.turn) << c.column;
  }
  const FStringMap fields = turn->GetFields();
  EXPECT_EQ(fields.GetValue("Label"), "B");
}

// The record columns look up the chart's waypoint table through the document, so this test needs
// the fixture that provides both.
class TaskTextsOfTheChart : public TaskDocumentTest {};

TEST_F(TaskTextsOfTheChart, NumberExactPointAndDescriptionComeFromTheRecordOfThePointsLabel) {
  // Three situations are set up: A has a record without the extra texts, B gets one with all
  // three, and X has no record at all.
  UseChartWaypoints({kA});
  CWaypointRecord bravo(kB);
  bravo.SetNumber("120");
  bravo.SetExactPoint("Hangar, north side");
  bravo.SetDescription("Grass strip");
  ASSERT_EQ(document.GetChartWaypoints()->InsertRecord(bravo, FWaypoints::kInsertRebuildLabels),
            FRecordTable::kResultInserted);
  const auto task = TaskThrough({kA, kB, TaskPoint("X", "Not in the table", 51.1, -0.9)});
  struct Case {
    int column;
    const char* a;
    const char* b;
  };
  for (const Case& c : {Case{kColumnNumber, "", "120"}, Case{kColumnExactPoint, "", "Hangar, north side"},
                        Case{kColumnDescription, "", "Grass strip"}}) {
    EXPECT_EQ(task->GetEntry(0)->GetDetailText(c.column), c.a) << c.column;
    EXPECT_EQ(task->GetEntry(1)->GetDetailText(c.column), c.b) << c.column;
    EXPECT_EQ(task->GetEntry(2)->GetDetailText(c.column), "") << "no record of that label";
  }
}

TEST(TaskTexts, NumericColumnsAreEmptyForTheStartAndGiveTheLegsElsewhere) {
  const auto task = TaskThrough({kA, kB, kC});
  // -2 is the state that NoValue() gives a decimal, the one for an empty cell.
  for (int column : {kColumnLength, kColumnPercent, kColumnTrack, kColumnBisector}) {
    std::unique_ptr<FDecimal> value(task->GetEntry(0)->MakeValue(column));
    EXPECT_EQ(value->GetState(), -2) << column;
  }
  const FTaskEntry* turn = task->GetEntry(1);
  std::unique_ptr<FDecimal> length(turn->MakeValue(kColumnLength));
  // The length of a leg is stored with its later point, so the entry of B holds the distance from
  // A to B.
  EXPECT_DOUBLE_EQ(length->GetValue(), kA.GetGeoPoint().DistanceTo(kB.GetGeoPoint()));
  std::unique_ptr<FDecimal> percent(turn->MakeValue(kColumnPercent));
  EXPECT_NEAR(percent->GetValue(), 100 * length->GetValue() / task->GetDistance(), 1e-9);
  std::unique_ptr<FDecimal> track(turn->MakeValue(kColumnTrack));
  // A great circle between two points on the parallel of 51 degrees sets out a little north of
  // east, here by about 0.08 degrees (half of 0.2 times sin 51), hence the tolerance.
  EXPECT_NEAR(track->GetValue(), 90, 0.2);  // east
  std::unique_ptr<FDecimal> bisector(turn->MakeValue(kColumnBisector));
  EXPECT_TRUE(bisector->IsDefined());
  std::unique_ptr<FDecimal> finish(task->GetEntry(2)->MakeValue(kColumnBisector));
  // The finish is not a turn point, so there is no angle between two legs to halve.
  EXPECT_EQ(finish->GetState(), -2);

  // No distance: every leg is 0 per cent.
  const auto still = TaskThrough({kA, kA});
  // Two equal points make a task of length 0, and the share of a leg must then be 0 instead of the
  // result of a division by zero.
  EXPECT_EQ(still->GetEntry(1)->GetLegPercent(), 0);
}

TEST(TaskTexts, ArrowsPointAlongTheLegByCompassSector) {
  struct Case {
    double latitude, longitude;  // of the point after (0, 0)
    UINT arrow;
  };
  // The legs start at the equator and are short, so the course is close to the plane angle of the
  // coordinates. The last row lies 16.7 degrees off north, just inside the north sector.
  const Case cases[] = {
      {1, 0, kArrowNorth},  {1, 1, kArrowNorthEast}, {0, 1, kArrowEast},  {-1, 1, kArrowSouthEast},
      {-1, 0, kArrowSouth}, {-1, -1, kArrowSouthWest}, {0, -1, kArrowWest}, {1, -1, kArrowNorthWest},
      {1, 0.5, kArrowNorthEast},  // north-north-east: 26.6 degrees off north, past the 18 of the north sector
      {1, 0.3, kArrowNorth},
  };
  for (const Case& c : cases) {
    const auto task = TaskThrough({TaskPoint("O", "", 0, 0), TaskPoint("P", "", c.latitude, c.longitude)});
    EXPECT_EQ(task->GetEntry(1)->GetArrowBitmapId(), c.arrow) << c.latitude << "," << c.longitude;
  }
}

}  // namespace task_texts_test
