#pragma once
// The string-table ids this folder and those above it load, each named once.
#include "platform/core/types.h"

inline constexpr UINT kIdsBlack = 9227;  // "black"
inline constexpr UINT kIdsColourTable = 9359;  // "Colour table: %1"
inline constexpr UINT kIdsFontWord = 9402;  // "font"
inline constexpr UINT kIdsStretchArrowUp = 10048;  // "(50,0),(100,50),(80,50),(80,100),(20,100),(20,50),(0,50)"
inline constexpr UINT kIdsStretchArrowUpRight = 10050;  // "(31,0),(100,0),(100,69),(83,52),(38,100),(0,62),(48,17)"
inline constexpr UINT kIdsStretchArrowCross = 10059;  // "(50,0),(70,20),(64,20),(64,36),(80,36),(80,30),(100,50),(..."
inline constexpr UINT kIdsStretchRightTriangle = 10079;  // "(10,90),(90,10),(90,90)"
inline constexpr UINT kIdsStretchTriangleUp = 10081;  // "(10,85),(50,15),(90,85)"
inline constexpr UINT kIdsImageWord = 10129;  // "image"
inline constexpr UINT kIdsRestoreFailed = 10135;  // "E0290  Restore failed for map window bitmap - app: '%1'  ..."
inline constexpr UINT kIdsBitmapWord = 10255;  // "bitmap"
inline constexpr UINT kIdsGraphicsMemory = 10299;  // "E0210  Memory error - insufficient memory available for g..."
inline constexpr UINT kIdsDIBitmap = 10369;  // "DI bitmap"
inline constexpr UINT kIdsColourWord = 25000;  // "colour"
inline constexpr UINT kIdsApplicationWord = 25001;  // "application"
