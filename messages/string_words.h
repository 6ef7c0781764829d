#pragma once
// String-table ids of the single words that the Str functions and describers show.
#include "platform/core/types.h"

constexpr UINT kIdsNullWord = 10106;    // "null"
constexpr UINT kIdsEmptyWord = 10180;   // "empty"
constexpr UINT kIdsStringWord = 10344;  // "string"
