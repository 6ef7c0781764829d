#pragma once
// The string-table ids this folder and those above it load, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsDrawWord = 27000;  // "draw"
inline constexpr UINT kIdsCommandWord = 27001;  // "command"
inline constexpr UINT kIdsClockwiseWord = 27002;  // "clockwise"
inline constexpr UINT kIdsAnticlockwiseWord = 27003;  // "anticlockwise"
inline constexpr UINT kIdsGridWord = 27004;  // "grid"
inline constexpr UINT kIdsLineWord = 27005;  // "line"
inline constexpr UINT kIdsChildrenWord = 27007;  // "children"
inline constexpr UINT kIdsDefinitionReplaced = 27008;  // "Info - definition for '%1' replaced"
