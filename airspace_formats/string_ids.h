#pragma once
// String-table ids of the airspace formats.
#include "platform/core/types.h"

inline constexpr UINT kIdsConflictingTokens = 38000;     // "possibly conflicting tokens '%1'"
inline constexpr UINT kIdsInvalidKeywordValue = 38001;   // "invalid keyword value in '%1' attribute '%2'"
inline constexpr UINT kIdsTagNameNotRecognized = 38002;  // "tag '<%1>' not recognized"
inline constexpr UINT kIdsUnexpectedNestedTag = 38003;   // "unexpected nested tag '%1'"
inline constexpr UINT kIdsUnexpectedAttribute = 38004;   // "unexpected attribute '%1' in tag '<%2>'"
inline constexpr UINT kIdsUnexpectedInstruction = 38005; // "unexpected instruction tag"
inline constexpr UINT kIdsUnexpectedDefinition = 38006;  // "unexpected definition tag"
inline constexpr UINT kIdsEndTagNotExpected = 38007;     // "End tag '</%1>' not expected"
inline constexpr UINT kIdsTagsCount = 38008;             // "tags"
inline constexpr UINT kIdsSkippedCount = 38009;          // "skipped"
