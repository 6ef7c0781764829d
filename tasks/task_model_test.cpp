// The task model: legs kept through editing, labels, outline, default zones, bounds, names and
// the points taken from the chart's waypoint file.
#include <gtest/gtest.h>

#include <cmath>

#include "shapes/command.h"
#include "shapes/drawing_entity.h"
#include "geo/geometry_constants.h"
#include "geo/grid_polyline.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "tasks/task_test_support.h"

namespace task_model_test {

// Corners of a box 0.2 degrees on a side: A to B runs east, B to C north, C to D west.
const FWaypoint kA = TaskPoint("A", "Alpha", 51.0, -1.0);
const FWaypoint kB = TaskPoint("B", "Bravo", 51.0, -0.8);
const FWaypoint kC = TaskPoint("C", "Charlie", 51.2, -0.8);
const FWaypoint kD = TaskPoint("D", "Delta", 51.2, -1.0);

// The expected lengths use the same geographic distance as FTaskEntry::ComputeLeg, so the tests
// can compare them almost exactly.
double Distance(const FWaypoint& a, const FWaypoint& b) { return a.GetGeoPoint().DistanceTo(b.GetGeoPoint()); }

// Appends bare waypoints, which get no default zones, unlike AppendPoint. A failed ASSERT here
// ends only this helper, not the calling test.
void Fill(FTask& task, std::initializer_list<FWaypoint> points) {
  for (const FWaypoint& point : points) ASSERT_TRUE(task.AppendWaypoint(point));
}

TEST(TaskModel, LegsFollowEveryInsertionAndRemoval) {
  FTask task(FALSE, 1);
  Fill(task, {kA, kB});
  EXPECT_EQ(task.GetLegLength(0), 0);
  EXPECT_DOUBLE_EQ(task.GetLegLength(1), Distance(kA, kB));

  // Past the end appends, with the leg from the last point.
  ASSERT_TRUE(task.InsertWaypoint(7, kC, FALSE));
  EXPECT_DOUBLE_EQ(task.GetLegLength(2), Distance(kB, kC));
  // At the start: the new start's leg is 0, the old start's now counts.
  ASSERT_TRUE(task.InsertWaypoint(0, kD, FALSE));
  EXPECT_EQ(task.GetLegLength(0), 0);
  EXPECT_DOUBLE_EQ(task.GetLegLength(1), Distance(kD, kA));
  // The order is now D, A, B, C: three legs, the start's 0 adding nothing.
  EXPECT_DOUBLE_EQ(task.GetDistance(), Distance(kD, kA) + Distance(kA, kB) + Distance(kB, kC));
  // An index below zero is refused, though one past the end was accepted above.
  EXPECT_FALSE(task.InsertWaypoint(-1, kC, FALSE));
  EXPECT_FALSE(task.InsertEntry(0, nullptr, FALSE));

  // The new start keeps its leg, which no longer counts.
  ASSERT_TRUE(task.RemoveEntry(0, FALSE));
  // ComputeLeg does nothing at index 0, so A still holds the length from D; the distance sums from
  // the second point on.
  EXPECT_DOUBLE_EQ(task.GetLegLength(0), Distance(kD, kA));
  EXPECT_DOUBLE_EQ(task.GetDistance(), Distance(kA, kB) + Distance(kB, kC));
  // A middle point removed: the next leg runs from the point before.
  ASSERT_TRUE(task.RemoveEntry(1, FALSE));
  EXPECT_DOUBLE_EQ(task.GetLegLength(1), Distance(kA, kC));
  // Only A and C are left, so index 2 is already outside.
  EXPECT_FALSE(task.RemoveEntry(2, FALSE));
}

TEST(TaskModel, TrialDistancesLeaveTheTaskAsItWas) {
  FTask task(FALSE, 1);
  Fill(task, {kA, kB, kC});
  // Fill gives no guarantee of a name, so one is made and noted with the outline's command count
  // before the trials.
  task.MakeName();
  const CString name = task.GetName();
  const int commands = task.GetOutline().GetCommandCount();
  // Tried as A, D, B, C; the replacement below is tried as A, D, C.
  EXPECT_DOUBLE_EQ(task.GetDistanceWithInsert(1, kD),
                   Distance(kA, kD) + Distance(kD, kB) + Distance(kB, kC));
  EXPECT_DOUBLE_EQ(task.GetDistanceWithReplace(1, kD), Distance(kA, kD) + Distance(kD, kC));
  // A trial past the end gives 0, whereas InsertWaypoint would append.
  EXPECT_EQ(task.GetDistanceWithInsert(9, kD), 0);
  ASSERT_EQ(task.GetPointCount(), 3);
  // From here on each value would differ if a trial had left D in the task or B out of it.
  EXPECT_EQ(task.GetPointLabel(1), "B");
  EXPECT_DOUBLE_EQ(task.GetLegLength(2), Distance(kB, kC));
  EXPECT_EQ(task.GetName(), name);
  EXPECT_EQ(task.GetLabels().GetCount(), 3);
  EXPECT_FALSE(task.ContainsLabel("D"));
  EXPECT_EQ(task.GetOutline().GetCommandCount(), commands);
}

TEST(TaskModel, RepeatedLabelsAreListedOnceAndALegFlownTwiceIsDrawnOnce) {
  FTask task(FALSE, 1);
  Fill(task, {kA, kB, kA});
  // The closing A repeats the first label, so three points give two labels.
  EXPECT_EQ(task.GetLabels().GetCount(), 2);
  EXPECT_TRUE(task.ContainsLabel("A"));
  // ContainsLabel heeds case, unlike the lookup in the chart's waypoints tested further down.
  EXPECT_FALSE(task.ContainsLabel("a"));
  const FDrawingEntity& outline = task.GetOutline();
  EXPECT_EQ(outline.GetName(), "A-B");
  std::vector<DWORD> flags;
  const FCommandList& commands = outline.GetCommands();
  for (POSITION pos = commands.GetHeadPosition(); pos;)
    flags.push_back(static_cast<const FCommand*>(commands.ElementAt(commands.GetNext(pos)))->GetFlags() & 4);
  // Both legs have a command, but the one back from B to A carries bit 4, which the first does
  // not.
  EXPECT_EQ(flags, (std::vector<DWORD>{0, 4}));
}

TEST(TaskModel, EmptyAndOnePointTasksHaveNoDistanceNameOrZones) {
  FTask empty(FALSE, 1);
  // Laying out zones must cope with a task that has no points at all.
  empty.BuildZones();
  empty.OrientZones();
  EXPECT_EQ(empty.GetDistance(), 0);
  EXPECT_EQ(empty.GetName(), "");
  EXPECT_EQ(empty.GetOutline().GetCommandCount(), 0);
  EXPECT_TRUE(empty.GetBounds().IsUndefined());
  EXPECT_TRUE(empty.GetGridPoint(0).IsUndefined());
  EXPECT_TRUE(empty.GetWaypoint(0).IsUndefined());
  EXPECT_EQ(empty.GetPointShortName(0), "");

  FTask one(FALSE, 1);
  ASSERT_TRUE(one.AppendPoint(kA));
  EXPECT_EQ(one.GetDistance(), 0);
  EXPECT_EQ(one.GetName(), "");
  // AppendPoint brings default zones, but not while a task has a single point.
  EXPECT_EQ(one.GetZone(0), nullptr);
  EXPECT_TRUE(one.IsStart(one.GetEntry(0)));
  // The only point counts as the start and not as a turn point.
  EXPECT_FALSE(one.IsTurnPoint(one.GetEntry(0)));
}

TEST(TaskModel, PointsEditedByTheUserBringNewDefaultZonesAndName) {
  FTask task(FALSE, 1);
  for (const FWaypoint& point : {kA, kB, kA}) ASSERT_TRUE(task.AppendPoint(point));
  EXPECT_EQ(task.GetName(), "Bravo O/R");
  auto* start = dynamic_cast<FPieZone*>(task.GetZone(0));
  auto* turn = dynamic_cast<FPieZone*>(task.GetZone(1));
  auto* finish = dynamic_cast<FFinishLine*>(task.GetZone(2));
  // dynamic_cast gives null for a zone of another class, so this also proves that the finish has a
  // line and the other two have pies.
  ASSERT_TRUE(start && turn && finish);
  EXPECT_EQ(start->GetShape(), kZoneTrackSector);
  EXPECT_EQ(start->GetRadius(), 3000);
  EXPECT_NEAR(start->GetOrientation(), 0, 1e-12);  // towards B, due grid east
  EXPECT_EQ(turn->GetShape(), kZoneTrackThistle);
  EXPECT_EQ(turn->GetRadius(), 5000);
  EXPECT_EQ(finish->GetShape(), kFinishTrackAlignment);
  EXPECT_NEAR(finish->GetOrientation(), kPi, 1e-9);  // back west along the last leg
  EXPECT_EQ(finish->GetOwnerEntry(), task.GetEntry(2));

  // An edited zone is replaced by the defaults on the next insertion.
  task.SetZoneAt(1, std::make_unique<FPieZone>(task.GetEntry(1), 0, 800, 1, kZoneCylinder));
  // The points become A, B, C, A, and the cylinder just set at B must give way to a thistle.
  ASSERT_TRUE(task.InsertPoint(2, kC));
  EXPECT_EQ(task.GetName(), "Bravo - Charlie");
  EXPECT_EQ(task.GetZone(1)->GetShape(), kZoneTrackThistle);
  EXPECT_EQ(task.GetZone(2)->GetShape(), kZoneTrackThistle);

  // An undefined waypoint is refused and changes nothing.
  task.SetZoneAt(1, std::make_unique<FPieZone>(task.GetEntry(1), 0, 800, 1, kZoneCylinder));
  // Only the geographic position is undefined; the grid point is valid, so the refusal cannot come
  // from the grid.
  const FWaypoint nowhere(FGeoPoint(kUndefinedDecCoordinate, 1), FGridPoint(1, 1), "X", "Nowhere");
  EXPECT_FALSE(task.InsertPoint(1, nowhere));
  EXPECT_FALSE(task.AppendPoint(nowhere));
  EXPECT_EQ(task.GetPointCount(), 4);
  EXPECT_EQ(task.GetName(), "Bravo - Charlie");
  // Each accepted edit rebuilds the zones, so the surviving cylinder shows that the refused ones
  // never got that far.
  EXPECT_EQ(task.GetZone(1)->GetShape(), kZoneCylinder);

  // Removes C, which brings back A, B, A and with it the earlier name; index 3 below is then past
  // the end.
  ASSERT_TRUE(task.DeletePoint(2));
  EXPECT_EQ(task.GetName(), "Bravo O/R");
  EXPECT_EQ(task.GetZone(1)->GetShape(), kZoneTrackThistle);
  EXPECT_FALSE(task.DeletePoint(3));
}

TEST(TaskModel, ZonesAreLaidOutAgainstTheirLegs) {
  FTask task(FALSE, 1);
  // Along the equator, due east twice.
  Fill(task, {TaskPoint("P", "", 0, 0), TaskPoint("Q", "", 0, 1), TaskPoint("R", "", 0, 2)});
  // Start and finish have one leg each and take its direction unchanged.
  EXPECT_NEAR(task.GetEntry(0)->GetZoneDirection(), task.GetLegDirection(1), 1e-12);
  EXPECT_NEAR(task.GetEntry(2)->GetZoneDirection(), task.GetLegDirection(2), 1e-12);
  // With both legs at 0 the bisector is (0 + 0 + pi) / 2, square to the course.
  EXPECT_NEAR(task.GetEntry(1)->GetZoneDirection(), kHalfPi, 1e-9);
  // Without a task there are no legs to lay the zone out against.
  EXPECT_EQ(FTaskEntry(nullptr, kA).GetZoneDirection(), 0);
}

TEST(TaskModel, BoundsHoldEveryZoneAndTheLegsToThem) {
  FTask task(FALSE, 1);
  for (const FWaypoint& point : {kA, kB, kC}) ASSERT_TRUE(task.AppendPoint(point));
  const FGridRect bounds = task.GetBounds();
  // The turn point's 5000 around B, the start's 3000 around A.
  EXPECT_NEAR(bounds.Right(), kB.GetGridPoint().GetX() + 5000, 1e-6);
  // A and B are at opposite ends of the east-west extent, so each side of the bounds comes from
  // the radius of one zone.
  EXPECT_NEAR(bounds.Left(), kA.GetGridPoint().GetX() - 3000, 1e-6);
  const FGridRect finish = task.GetEntryBounds(2);
  // A point's bounds reach back along its leg: those of the finish at C include B, 0.2 degrees to
  // the south.
  EXPECT_TRUE(finish.Contains(kB.GetGridPoint()));
  EXPECT_TRUE(task.GetEntryBounds(3).IsUndefined());

  FGridPolyline polyline;
  task.FillPolyline(polyline);
  EXPECT_EQ(polyline.GetCount(), 3);
}

TEST(TaskModel, TasksOfTheSamePointsAreTheSameWhateverTheirNamesAndZones) {
  FTask one(FALSE, 1);
  FTask other(FALSE, 1);
  for (const FWaypoint& point : {kA, kB}) {
    ASSERT_TRUE(one.AppendPoint(point));
    ASSERT_TRUE(other.AppendWaypoint(point));
  }
  other.SetName("another");
  // AppendPoint gave the first task zones and a name, AppendWaypoint gave the other no zones, and
  // its name was set apart; none of this counts.
  EXPECT_TRUE(one.HasSamePoints(&other));
  const FTask empty(FALSE, 1);
  // Two empty tasks are the same, but a missing task equals none.
  EXPECT_TRUE(FTask(FALSE, 1).HasSamePoints(&empty));
  EXPECT_FALSE(one.HasSamePoints(nullptr));
  const FGridPoint b = kB.GetGridPoint();
  other.DeletePoint(1);
  // B again, with its grid x moved by the smallest step a double allows: positions are compared
  // without tolerance.
  other.AppendWaypoint(FWaypoint(kB.GetGeoPoint(), FGridPoint(std::nextafter(b.GetX(), 0.0), b.GetY()), "B", ""));
  EXPECT_FALSE(one.HasSamePoints(&other));
}

TEST(TaskModel, AVertexTaskHoldsThePointAndItsNeighbours) {
  FTask task(FALSE, 1);
  for (const FWaypoint& point : {kA, kB, kC, kD}) ASSERT_TRUE(task.AppendPoint(point));
  struct Case {
    int index;
    std::vector<const char*> labels;
  };
  // The ends have one neighbour, a middle point two, and index 4 lies past the last point, so its
  // task stays empty.
  for (const Case& c : {Case{0, {"A", "B"}}, Case{2, {"B", "C", "D"}}, Case{3, {"C", "D"}}, Case{4, {}}}) {
    const FVertexTask vertex(&task, c.index);
    ASSERT_EQ(vertex.GetPointCount(), static_cast<int>(c.labels.size())) << c.index;
    for (int i = 0; i < vertex.GetPointCount(); ++i) EXPECT_EQ(vertex.GetPointLabel(i), c.labels[i]);
    if (vertex.GetPointCount()) {
      EXPECT_NE(vertex.GetZone(0), nullptr);
      // The zones are the vertex task's own. For index 0 both tasks begin with A, yet the pointers
      // must differ.
      EXPECT_NE(vertex.GetZone(0), task.GetZone(0));
    }
  }
}

// The fixture supplies the document and manager through which these tests reach the chart's
// waypoints and strings.
class TaskFromChart : public TaskDocumentTest {};

TEST_F(TaskFromChart, PointsComeFromTheChartsWaypointsByLabel) {
  UseChartWaypoints({TaskPoint("ALP", "Alpha Field", 51.0, -1.0), TaskPoint("BRV", "Bravo Hill", 51.0, -0.8)});
  FTask task(FALSE, 1);
  EXPECT_TRUE(task.AppendWaypointByLabel(document.GetChartWaypoints(), "ALP"));
  EXPECT_FALSE(task.AppendWaypointByLabel(document.GetChartWaypoints(), "XYZ"));
  // The chart's label is "BRV": this lookup ignores case.
  EXPECT_TRUE(task.AppendWaypointByLabel(document.GetChartWaypoints(), "brv"));
  ASSERT_EQ(task.GetPointCount(), 2);
  // Appending by label brings the name and default zones as well, as AppendPoint does.
  EXPECT_EQ(task.GetName(), "Bravo Hill Goal");
  EXPECT_NE(task.GetZone(1), nullptr);

  // A task built with its start takes the chart's "Start" from the table it is handed.
  manager.WriteChartString("Start", "BRV");
  // Reads the string anew at each call, so the change to "NONE" below reaches the last task.
  const auto start = [this] { return manager.ReadChartString("Start", CString()); };
  FWaypoints* table = document.GetChartWaypoints();
  // The start is added only when asked for, with a table given and the label found in it; each of
  // the three cases after this one lacks one of these.
  EXPECT_EQ(FTask(TRUE, 1, table, start()).GetPointLabel(0), "BRV");
  EXPECT_EQ(FTask(FALSE, 1, table, start()).GetPointCount(), 0);
  EXPECT_EQ(FTask(TRUE, 1, nullptr, start()).GetPointCount(), 0);
  manager.WriteChartString("Start", "NONE");
  EXPECT_EQ(FTask(TRUE, 1, table, start()).GetPointCount(), 0);
}

TEST_F(TaskFromChart, NameType1NamesTheTaskByItsLabels) {
  UseTaskOptions("NameType=1\r\n");
  FTask task(FALSE, 1);
  ASSERT_TRUE(task.AppendPoint(kA));
  // With labels a single point already makes a name, while by default such a task has none.
  EXPECT_EQ(task.GetName(), "A");
  ASSERT_TRUE(task.AppendPoint(TaskPoint("", "Nameless", 51, 0)));
  ASSERT_TRUE(task.AppendPoint(kC));
  // The point without a label is passed over and leaves no second blank between its neighbours.
  EXPECT_EQ(task.GetName(), "A C");
}

}  // namespace task_model_test
