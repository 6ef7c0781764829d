// Tasks as the recorder's task page uses them: named from their points, copied with their
// zones, entries that know their place.
#include "tasks/task.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geo/waypoint.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"

namespace {

std::unique_ptr<FTask> TaskOf(std::initializer_list<const char*> names) {
  auto task = std::make_unique<FTask>(0, 1);
  double latitude = 51.0;
  for (const char* name : names)
    task->AppendWaypoint(FWaypoint(FGeoPoint(latitude += 0.1, -1.0), FGridPoint(), CString(), name));
  return task;
}

TEST(Task, TheNameComesFromTheTurnPointsAndTheGoal) {
  struct Case {
    std::initializer_list<const char*> points;
    const char* name;
  };
  const Case cases[] = {
      {{"A", "B", "C", "A"}, "B - C"},
      {{"A", "B", "C", "D"}, "B - C - D"},
      {{"A", "B", "A"}, "B O/R"},
      {{"A", "B"}, "B Goal"},
      {{"A", "A"}, "A"},
      {{"A"}, ""},
      {{"lasham airfield", "didcot power station", "lasham"}, "Didcot Power Station O/R"},
      // Longer than 48 characters: the names' first words.
      {{"Start", "Very Long Turnpoint Name One", "Very Long Turnpoint Name Two", "Start"}, "Very - Very"},
  };
  for (const Case& c : cases) {
    const auto task = TaskOf(c.points);
    task->MakeName();
    EXPECT_EQ(task->GetName(), c.name);
  }
}

TEST(Task, ACopyHoldsItsOwnEntriesAndZones) {
  const auto source = TaskOf({"A", "B", "C"});
  FTask& task = *source;
  task.SetName("B O/R");
  task.SetZoneAt(1, std::make_unique<FPieZone>(FGridPoint(), 0, 500, 0, kZoneCylinder));
  const FTask copy(task);
  ASSERT_EQ(copy.GetPointCount(), 3);
  EXPECT_EQ(copy.GetName(), "B O/R");
  ASSERT_NE(copy.GetZone(1), nullptr);
  EXPECT_NE(copy.GetZone(1), task.GetZone(1));
  EXPECT_EQ(copy.GetZone(1)->GetRadius(), 500);
  EXPECT_EQ(copy.GetEntry(2)->GetIndex(), 2);
  EXPECT_EQ(copy.GetEntry(2)->GetTask(), &copy);
  EXPECT_EQ(copy.IndexOf(task.GetEntry(2)), -2);
  EXPECT_EQ(FTaskEntry(nullptr, FWaypoint()).GetIndex(), -1);
  EXPECT_DOUBLE_EQ(copy.GetDistance(), task.GetDistance());

  // A source of fewer than two points gives an empty task.
  EXPECT_EQ(FTask(*TaskOf({"A"})).GetPointCount(), 0);
}

}  // namespace

TEST(Task, EachLegHasTheDirectionOfItsInitialCourse) {
  FTask task(0, 1);
  // Around a square on the equator: east, north, west, south.
  for (const FGeoPoint& point : {FGeoPoint(0, 0), FGeoPoint(0, 1), FGeoPoint(1, 1), FGeoPoint(1, 0), FGeoPoint(0, 0)})
    ASSERT_TRUE(task.AppendWaypoint(FWaypoint(point, FGridPoint(), "", "")));
  const double pi = std::acos(-1.0);
  EXPECT_NEAR(task.GetLegDirection(1), 0, 1e-9);
  EXPECT_NEAR(task.GetLegDirection(2), pi / 2, 1e-9);
  // West from latitude 1 starts a little north of west, so just short of pi.
  EXPECT_NEAR(task.GetLegDirection(3), pi, 1e-3);
  EXPECT_LT(task.GetLegDirection(3), pi);
  EXPECT_NEAR(task.GetLegDirection(4), -pi / 2, 1e-9);
  for (int outside : {0, -1, 5}) EXPECT_EQ(task.GetLegDirection(outside), 0) << outside;
}
