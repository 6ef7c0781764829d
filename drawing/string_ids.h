#pragma once
// String-table ids of the drawing subsystem's own words.
#include "platform/core/types.h"

constexpr UINT kIdsGridWord = 27004;      // "grid"
constexpr UINT kIdsLineWord = 27005;      // "line"
constexpr UINT kIdsArcWord = 27006;       // "arc"
constexpr UINT kIdsChildrenWord = 27007;  // "children"
