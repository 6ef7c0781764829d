#pragma once
// The update-hint filter: whether a hint is worth handling now. The trace keeps the hints a
// run excludes (by their low 16 bits); the library start excludes hint 0.
#include "platform/core/types.h"

// FALSE without a main window or a current document; TRUE without a trace; otherwise TRUE
// unless the trace excludes the hint.
BOOL IsUpdateHintActive(LPARAM hint);

