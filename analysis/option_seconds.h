#pragma once
// Periods typed into the analysis options, as whole seconds.
#include "platform/core/types.h"

// Truncated; a value beyond a day's many times over is held there rather than overflowing the
// conversion, and one that is no number counts 0.
LONG TruncatedSeconds(double value);
