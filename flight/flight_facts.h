#pragma once
// What a report or a view asks of a flight it holds only by pointer, so that it can do without
// the whole flight's declaration: its number of fixes and its track colour.
#include "platform/core/types.h"

class CFlight;

// 0 without a flight.
LONG CountFlightFixes(const CFlight* flight);
// The head colour of the flight's track colours; kNoColour without a flight or outside a document.
COLORREF FlightTrackColour(const CFlight* flight);
