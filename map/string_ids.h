#pragma once
// The string-table ids this folder loads, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsEventsLayer = 1093;  // "Events"
inline constexpr UINT kIdsThermalsLayer = 1095;  // "Thermals"
inline constexpr UINT kIdsImportWord = 9011;  // "import"
inline constexpr UINT kIdsBackdropWord = 9117;  // "backdrop"
inline constexpr UINT kIdsActionWord = 9368;  // "action"
inline constexpr UINT kIdsKeyWord = 9404;  // "key"
inline constexpr UINT kIdsDrawingWord = 9405;  // "drawing"
inline constexpr UINT kIdsMapShapesReport = 9419;  // "Map Shapes Report"
inline constexpr UINT kIdsLabelWord = 10000;  // "label"
inline constexpr UINT kIdsModelWord = 10252;  // "model"
inline constexpr UINT kIdsTableEmpty = 10263;  // "E0051  Definition table error - table '%1' is empty"
inline constexpr UINT kIdsSublayerWord = 10327;  // "sublayer"
inline constexpr UINT kIdsKeywordWord = 10347;  // "keyword"
inline constexpr UINT kIdsModeWord = 28000;  // "mode"
inline constexpr UINT kIdsHeightWord = 28001;  // "height"
