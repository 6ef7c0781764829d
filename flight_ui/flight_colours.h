#pragma once
// A flight's track colours and its coloured identifier box, kept beside the flight rather than in
// it: the colours come from the flight list's table and the box is painted with a device context.
#include "foundation/colour_list.h"
#include "platform/core/cstring.h"

class CDC;
class CFlight;
class FRect;
class FTrackColours;

// The table's pair at the flight's colour index (first and second colour, opaque); both no
// colour without a table.
FColourList FlightColours(const CFlight& flight, const FTrackColours* table);
// The pair from the active document's flight list; both no colour outside a document.
FColourList FlightColours(const CFlight& flight);
// The rectangle filled (flag 2: in the first colour, else a light tint of it) and framed in the
// first colour (flag 1: the second), then, without flag 2, the text centred in the first.
void DrawFlightColoured(const CFlight& flight, CDC* dc, const CString& text, const FRect& rect, int flags);
