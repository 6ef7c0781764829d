#pragma once
// The describer of a waypoint for error details and traces, in the shapes of
// messages/object_describers.h.
#include "platform/core/cstring.h"

class FWaypoint;

// "<" the name, the geographic position ">".
CString StrDescribeWaypoint(const FWaypoint& waypoint);
