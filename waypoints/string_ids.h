#pragma once
// String-table ids of the waypoints.
#include "platform/core/types.h"

inline constexpr UINT kIdsSelectWaypointFile = 288;     // "Select Waypoint File"
inline constexpr UINT kIdsLoadingWaypoints = 382;       // "Loading waypoints"
inline constexpr UINT kIdsTempWord = 9361;              // "temp"
inline constexpr UINT kIdsWaypointsWord = 10177;        // "waypoints"
inline constexpr UINT kIdsNoReferenceData = 35000;      // "W0721  Warning - no '%1' reference data for chart '%2'"
inline constexpr UINT kIdsLoadingWaypointsFrom = 35001; // "I0093  Loading Waypoints - '%1'"
inline constexpr UINT kIdsFileCreated = 35002;          // "////  %1 file created - '%2'"
inline constexpr UINT kIdsWaypointWord = 10193;        // "waypoint"
inline constexpr UINT kIdsReplaceAllWaypoints = 35783; // "Q1783  This action will replace all %1 waypoints in file '%2'\n\nDo you want to continue?"
