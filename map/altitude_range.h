#pragma once
// The value stands in geo/ under the windows; this name stays for its includers.
#include "geo/altitude_range.h"
