#pragma once
// A flight posted with hint 31 or 42 (or WM_SHOW_TRANSITS) may have left the document's flight list (and been
// deleted) before the message arrives; every receiver asks this before it reads the flight.
#include "platform/core/types.h"

class CObject;

// TRUE for hint 31 or 42 whose non-null object is not a flight of the current document's list.
BOOL IsPostedFlightGone(LPARAM hint, const CObject* hintObject);
// TRUE when the object is a flight of the current document's list (compared by address only).
BOOL IsFlightInDocument(const CObject* flight);
