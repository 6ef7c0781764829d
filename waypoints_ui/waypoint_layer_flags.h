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

}  // namespace waypoint_layer
