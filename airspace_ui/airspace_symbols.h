#pragma once
// The airspace layer's four point symbols, made for the context's scale step: the parachute
// chute (1, highlighted 2) that stands for a parachute jump zone's label while the layer shades,
// and the airspace waypoint (3, highlighted 4), sized two scale steps smaller.
#include "platform/core/types.h"

class ROroContext;
class ROroLayer;

namespace airspace_symbols {
constexpr LONG kChute = 1;
constexpr LONG kChuteHighlighted = 2;
constexpr LONG kWaypoint = 3;
constexpr LONG kWaypointHighlighted = 4;
}  // namespace airspace_symbols

// The document's symbol size at the context's scale step moved on by the shift: past the
// list's end 0 without a shift, the last size with one; doubled when printing.
LONG AirspaceSymbolSize(const ROroContext* context, int stepShift);
// The layer's symbols made afresh, at the context's sizes, when first looked for.
void LoadAirspaceSymbols(ROroLayer* layer, ROroContext* context);
