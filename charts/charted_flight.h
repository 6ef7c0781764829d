#pragma once
// The interface stands in geo/ under the windows; this name stays for its includers.
#include "geo/charted_flight.h"
