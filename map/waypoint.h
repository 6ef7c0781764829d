#pragma once
// The waypoint value stands in geo/ under the windows; this name stays for its includers.
#include "geo/waypoint.h"
