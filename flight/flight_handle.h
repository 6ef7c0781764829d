#pragma once
// FFlightHandle: how a window, trace, feature or dialog that may outlive a flight holds it. The
// list that owns the flight gives handles out and invalidates them when the flight leaves it or
// is deleted, so the holder needs no look-up of the document to know whether the flight is open.
#include "foundation/weak_handle.h"

class CFlight;

using FFlightHandle = FWeakHandle<CFlight>;

// The flight's handle while an owning flight list holds it; a null handle without a flight or
// for a flight no list holds (one being imported, or left).
FFlightHandle FlightHandle(const CFlight* flight);
