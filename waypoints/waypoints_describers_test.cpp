/*
 * Pins the exact text for a named waypoint and for a default one, whose undefined coordinates
 * print as raw numbers.
 */
#include "waypoints/waypoints_describers.h"

#include <gtest/gtest.h>

#include "geo/waypoint.h"

TEST(WaypointsDescribers, WaypointsShowTheirNameAndPosition) {
  const FWaypoint moor(FGeoPoint(52.504166666666, -1.258333333333), FGridPoint(), "LMOOR", "Lake Moor");
  EXPECT_EQ(StrDescribeWaypoint(moor), "<'Lake Moor' (N52°30.250'  W1°15.500')>");
  EXPECT_EQ(StrDescribeWaypoint(FWaypoint()), "<'' (-2147483647.0  -2147483647.0)>");
}
