/*
 * Joins the waypoint's quoted name and its position text, then wraps the pair in angle brackets.
 */
#include "waypoints/waypoints_describers.h"

#include "geo/geo_describers.h"
#include "geo/waypoint.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"

CString StrDescribeWaypoint(const FWaypoint& waypoint) {
  return StrAngleBracket(StrJoin(StrTraceText(waypoint.GetName()), StrDescribeGeoPoint(waypoint.GetGeoPoint())), CString());
}
