#pragma once
// The list columns a task point answers, by the control id of the column's heading, and the
// bitmaps of the leg arrows by compass direction.
#include "platform/core/types.h"

inline constexpr int kColumnLabel = 9164;
inline constexpr int kColumnOwnLabel = 1352;
inline constexpr int kColumnPreviousLabel = 1353;
inline constexpr int kColumnPreviousName = 1354;
inline constexpr int kColumnName = 9165;
inline constexpr int kColumnOwnName = 1355;
inline constexpr int kColumnNumber = 1111;
inline constexpr int kColumnExactPoint = 1118;
inline constexpr int kColumnDescription = 1119;
inline constexpr int kColumnLatitude = 9166;
inline constexpr int kColumnLongitude = 9167;
inline constexpr int kColumnLength = 1114;
inline constexpr int kColumnPercent = 1115;
inline constexpr int kColumnTrack = 1116;
inline constexpr int kColumnBisector = 1117;

inline constexpr UINT kArrowNorth = 1050;
inline constexpr UINT kArrowNorthEast = 1052;
inline constexpr UINT kArrowEast = 1046;
inline constexpr UINT kArrowSouthEast = 1053;
inline constexpr UINT kArrowSouth = 1040;
inline constexpr UINT kArrowSouthWest = 1055;
inline constexpr UINT kArrowWest = 1056;
inline constexpr UINT kArrowNorthWest = 1044;
