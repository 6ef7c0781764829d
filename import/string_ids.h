#pragma once
// The string-table ids this folder and those above it load, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsPressureAltitude = 32000;  // "pressure"
inline constexpr UINT kIdsGpsAltitude = 32001;  // "GPS"
