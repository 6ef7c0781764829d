#pragma once
// The stretch of a flight's track from one fix on, as much as a map view can show round it.
#include "geo/grid_rect.h"
#include "platform/core/types.h"

class FFixCursor;

// The rectangle round the cursor's fix and the fixes after it (forward) or before it, taken in
// turn for as long as the rectangle stays within the width and the height; undefined when the
// cursor is unpositioned.
FGridRect FixStretchWithin(FFixCursor cursor, BOOL forward, double width, double height);
