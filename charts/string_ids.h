#pragma once
// String-table ids of the charts and their tiles.
#include "platform/core/types.h"

inline constexpr UINT kIdsTiles = 10092;             // "tiles"
inline constexpr UINT kIdsLoadingMapTiles = 10142;   // "Loading map tiles"
inline constexpr UINT kIdsDefaultChart = 10145;      // "Default"
inline constexpr UINT kIdsTile = 10221;              // "tile"
inline constexpr UINT kIdsPhoto = 9175;              // "photo"
inline constexpr UINT kIdsChartInvalid = 29900;      // "E0811  Chart definition error - chart '%1' contains invalid attributes"
inline constexpr UINT kIdsChartNoProjection = 29901; // "E0800  Chart definition error - no map projection available for chart: '%1'"
inline constexpr UINT kIdsChartUnknown = 29902;      // "E0450  Chart Selection Error - attempt to select unknown chart '%1'"
inline constexpr UINT kIdsLayerLoaded = 29903;       // "I0092  Layer '%1' loaded from file '%2'"
inline constexpr UINT kIdsChartReport = 29904;       // "////  Chart: %1 tiles: %2"
inline constexpr UINT kIdsPieceReport = 29905;       // "-- DIBs: %1  Size: %2  Format: %3"
inline constexpr UINT kIdsTileReport = 29906;        // "Tile: %1  images: %2"
inline constexpr UINT kIdsImageReport = 29907;       // "Image: %1  scale: %2"
inline constexpr UINT kIdsColoursReport = 29908;     // "-- Colours: %1"
inline constexpr UINT kIdsSelectChartDialog = 29909; // dialog "Select Chart"
inline constexpr UINT kIdSelectChartPlaceholder = 29910;  // its placeholder control
