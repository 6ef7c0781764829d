#pragma once
// Ids of backdrop keywords that code names; they are stored in backdrop files.
#include "platform/core/types.h"

constexpr LONG kKeywordSoft = 11;
constexpr LONG kKeywordLine = 12;
constexpr LONG kKeywordStrokes = 16;
constexpr LONG kKeywordSpot = 31;
constexpr LONG kKeywordCairn = 32;
