#pragma once
// The map-context flags and fixed colours the waypoint layer and its features share.
#include "platform/core/types.h"

namespace waypoint_layer {

// Set by callers that have pushed the layer's style already.
inline constexpr DWORD kContextStylesPushed = 0x40;
// No shading pass: airfield and landing symbols left out when zoomed out among turn points.
inline constexpr DWORD kContextNoShading = 0x80;
// Every node rescaled, even at an unchanged scale.
inline constexpr DWORD kContextForceRescale = 0x10000;
inline constexpr COLORREF kAirfieldGreen = RGB(0, 192, 0);
inline constexpr COLORREF kLandingYellow = RGB(192, 192, 0);
// Update hints the layer answers or posts.
inline constexpr LPARAM kHintDialogClosed = 4;
inline constexpr LPARAM kHintCycleFilter = 17;
inline constexpr LPARAM kHintStyleSaved = 18;
inline constexpr LPARAM kHintPrepareAgain = 21;
inline constexpr LPARAM kHintRedraw = 25;
inline constexpr LPARAM kHintRemoveFeatures = 30;
inline constexpr LPARAM kHintFlightShown = 31;
inline constexpr LPARAM kHintTemporariesRefreshed = 32;

}  // namespace waypoint_layer
