#pragma once
// Byte offsets of the columns of the track analysis's "Calculation" row, which the analysis
// fills and the track report reads.
#include "platform/core/types.h"

namespace track_calculation {

inline constexpr LONG kTime = 0;
inline constexpr LONG kSincePrevious = 4;
inline constexpr LONG kSpan = 8;
inline constexpr LONG kPass1FullTurn = 12;
inline constexpr LONG kPass1Radius = 28;
inline constexpr LONG kTurnCentre = 44;
inline constexpr LONG kCircleCentre1 = 68;
inline constexpr LONG kCircleCentre2 = 124;

}  // namespace track_calculation
