#pragma once
// A flight goes to the main window with hint 31 or 42 as a ticket (flight/flight_ticket.h), not
// as its address: it may have left the document's flight list, and been deleted, before the
// message arrives. The frame turns the ticket back into the flight when it arrives.
#include <optional>

#include "platform/core/types.h"

class CObject;

// Posts WM_POST_UPDATE_HINT with the hint and a flight's ticket (0: none) to the main window.
void PostFlightHint(LPARAM hint, LPARAM ticket);
// The object a posted WM_POST_UPDATE_HINT stands for: for hint 31 or 42 the flight its ticket
// redeems (null for none), none at all when that flight is gone; else the posted object.
std::optional<CObject*> UnpackPostedHintObject(LPARAM hint, LPARAM object);
