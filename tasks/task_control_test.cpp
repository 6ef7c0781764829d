// The zones' tests of achievement on grid positions: sectors, cylinders, thistles and the
// finish line, with the orientations the task's legs give them.
#include "tasks/task_control.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geo/geometry_constants.h"
#include "geo/waypoint.h"
#include "tasks/task.h"

namespace {

const FGridPoint kCentre(1000, 2000);

FGridPoint Offset(double dx, double dy) { return FGridPoint(kCentre.GetX() + dx, kCentre.GetY() + dy); }

TEST(TaskZones, AStartSectorOpensBehindTheFirstLeg) {
  FPieZone start(kCentre, 0, 3000, kHalfPi, kZoneTrackSector);
  start.SetStartOrientation(Offset(50000, 0));  // next point due grid east
  EXPECT_DOUBLE_EQ(start.GetOrientation(), 0);
  EXPECT_NEAR(start.GetStartAngle(), 3 * kPi / 4, 1e-9);
  EXPECT_NEAR(start.GetEndAngle(), -3 * kPi / 4, 1e-9);
  EXPECT_TRUE(start.IsInside(Offset(-2000, 0)));
  EXPECT_TRUE(start.IsInside(Offset(-2000, 1900)));
  EXPECT_FALSE(start.IsInside(Offset(-2000, 2100)));  // outside the pie
  EXPECT_FALSE(start.IsInside(Offset(2000, 0)));
  EXPECT_FALSE(start.IsInside(Offset(-3001, 0)));  // beyond the radius
  EXPECT_TRUE(start.IsLeaving(Offset(-100, 0), Offset(100, 0)));
  EXPECT_FALSE(start.IsLeaving(Offset(100, 0), Offset(-100, 0)));
  EXPECT_TRUE(start.IsAchieved(Offset(100, 0), Offset(-100, 0)));  // entered

  FPieZone cylinder(kCentre, 0, 3000, kHalfPi, kZoneCylinder);
  cylinder.SetStartOrientation(Offset(50000, 0));
  EXPECT_DOUBLE_EQ(cylinder.GetOrientation(), -kHalfPi);
  EXPECT_TRUE(cylinder.IsInside(Offset(2999, 0)));
}

TEST(TaskZones, ATurnPointSectorOpensOutsideTheTurn) {
  // Reached heading north, left heading east: the pie opens to the north-west.
  FPieZone turn(kCentre, 0, 5000, kHalfPi, kZoneTrackSector);
  turn.SetTurnPointOrientation(Offset(0, -50000), Offset(50000, 0));
  EXPECT_NEAR(turn.GetOrientation(), -kPi / 4, 1e-9);
  EXPECT_TRUE(turn.IsInside(Offset(-1000, 1000)));  // north-west
  EXPECT_FALSE(turn.IsInside(Offset(1000, -1000)));
  EXPECT_TRUE(turn.IsAchieved(Offset(-6000, 6000), Offset(-1000, 1000)));
  EXPECT_FALSE(turn.IsAchieved(Offset(-1000, 1000), Offset(-2000, 2000)));  // already inside

  FPieZone closed(kCentre, 0, 5000, 0, kZoneFixedSector);
  EXPECT_FALSE(closed.IsInside(Offset(-100, 0)));
  FPieZone full(kCentre, 0, 5000, kTwoPi, kZoneTrackSector);
  EXPECT_TRUE(full.IsInside(Offset(4000, 1000)));
}

TEST(TaskZones, AThistleHoldsItsInnerCircleWhateverTheDirection) {
  FPieZone thistle(kCentre, 0, 5000, kHalfPi, kZoneTrackThistle);  // pie centred west
  EXPECT_TRUE(thistle.IsInside(Offset(400, 0)));
  EXPECT_FALSE(thistle.IsInside(Offset(600, 0)));
  EXPECT_TRUE(thistle.IsInside(Offset(-600, 0)));
  FPieZone closed(kCentre, 0, 5000, 0, kZoneFixedThistle);
  EXPECT_TRUE(closed.IsInside(Offset(0, 499)));
  EXPECT_FALSE(closed.IsInside(Offset(-600, 0)));
}

TEST(TaskZones, AFinishLineIsCrossedFromEitherSideWithinItsEnds) {
  FFinishLine finish(kCentre, 0, 1000, 1000, kFinishTrackAlignment);
  finish.SetFinishOrientation(Offset(-50000, 0));  // last leg heading east: the line runs north-south
  EXPECT_NEAR(finish.GetLeftEnd().GetY(), kCentre.GetY() + 1000, 1e-9);
  EXPECT_NEAR(finish.GetRightEnd().GetY(), kCentre.GetY() - 1000, 1e-9);
  struct Case {
    FGridPoint from, to;
    bool achieved;
  } cases[] = {
      {Offset(-100, 500), Offset(100, 500), true},
      {Offset(100, -900), Offset(-100, -900), true},   // the other way
      {Offset(-300, 0), Offset(-10, 0), false},        // stops short
      {Offset(-100, 1100), Offset(100, 1100), false},  // beyond the left end
      {Offset(-100, -1200), Offset(100, -1200), false},
      {Offset(-100, 0), Offset(-100, 800), false},  // parallel
  };
  for (const Case& c : cases) EXPECT_EQ(finish.IsAchieved(c.from, c.to), c.achieved) << c.from.GetY();
  FFinishLine fixed(kCentre, 0, 1000, 1000, kFinishFixedAlignment);
  fixed.SetFinishOrientation(Offset(-50000, 0));
  EXPECT_NEAR(fixed.GetOrientation(), kHalfPi, 1e-12);  // the option's default
}

// Which points a zone holds, by its shape: the radius itself counts, a sector of a full turn
// holds every direction, a thistle its inner 500 m, and a pie that crosses west wraps round.
TEST(TaskZones, EachShapeHoldsThePointsItsTestNames) {
  const double r = 1000;
  const struct {
    DWORD shape;
    double orientation, angle;
    FGridPoint point;
    bool inside;
  } cases[] = {
      {kZoneCylinder, 0, 0, Offset(r, 0), true},
      {kZoneCylinder, 0, 0, Offset(r + 0.01, 0), false},
      {kZoneTrackSector, 0, 6.283185307, Offset(0, -r), true},
      {kZoneFixedSector, 0, 6.283185307, Offset(r, 0), true},
      {kZoneFixedSector, 0, 6.28318, Offset(r, 0), false},   // just short of a full turn: the pie's edge
      {kZoneTrackThistle, 0, 0.1, Offset(0, 500), true},
      {kZoneFixedThistle, 0, 0.1, Offset(0, 500.01), false},
      {kZoneTrackSector, 0, 0, Offset(-100, 0), false},       // no angle: nothing but the point itself
      {kZoneFixedSector, kHalfPi, kHalfPi, Offset(0, -500), true},   // opens south: centred on the reverse
      {kZoneFixedSector, kHalfPi, kHalfPi, Offset(0, 500), false},
      {kZoneFixedSector, 0, kPi, Offset(-500, 0), true},             // wraps round west
      {kZoneFixedSector, 0, kPi, Offset(-1, -500), true},
      {kZoneFixedSector, 0, kPi, Offset(1, -500), false},
  };
  for (const auto& c : cases) {
    const FPieZone zone(kCentre, c.orientation, r, c.angle, c.shape);
    EXPECT_EQ(zone.IsInside(c.point), c.inside) << c.shape << " " << c.angle << " " << c.point.GetX() << "," << c.point.GetY();
    // Leaving and entering follow from inside.
    EXPECT_EQ(zone.IsLeaving(c.point, Offset(5 * r, 0)), c.inside);
    EXPECT_EQ(zone.IsAchieved(Offset(5 * r, 0), c.point), c.inside);
  }
}

TEST(TaskZones, ATaskHoldsOneZonePerPointAndItsLegs) {
  FTask task(0, 1);
  ASSERT_TRUE(task.AppendWaypoint(FWaypoint(FGeoPoint(52, -1), FGridPoint(), "", "")));
  ASSERT_TRUE(task.AppendWaypoint(FWaypoint(FGeoPoint(52, -0.9), FGridPoint(), "", "")));
  task.SetZoneAt(1, std::make_unique<FFinishLine>(kCentre, 0, 1000, 1000, kFinishTrackAlignment));
  task.SetZoneAt(2, std::make_unique<FPieZone>(kCentre, 0, 1000, 1, kZoneCylinder));  // no such point
  EXPECT_EQ(task.GetZone(0), nullptr);
  EXPECT_NE(task.GetZone(1), nullptr);
  EXPECT_EQ(task.GetZone(2), nullptr);
  const double leg = FGeoPoint(52, -1).DistanceTo(FGeoPoint(52, -0.9));
  EXPECT_DOUBLE_EQ(task.GetLegLength(0), 0);
  EXPECT_DOUBLE_EQ(task.GetLegLength(1), leg);
  EXPECT_DOUBLE_EQ(task.GetDistance(), leg);
  EXPECT_NEAR(task.GetLegProgress(1, FGeoPoint(52, -0.95)), leg / 2, 1);
}

}  // namespace
