#pragma once
// A flight that travels in a posted message goes as a ticket: a small number that stands for the
// flight's handle in a ring of the latest posts. The message carries no pointer (the flight may
// be freed before it arrives) and no allocation (a message never delivered leaks nothing).
#include <cstdint>

#include "flight/flight_handle.h"

class CFlight;

using FFlightTicket = std::uint32_t;

// 0 stands for no flight.
constexpr FFlightTicket kNoFlightTicket = 0;
// Tickets stay redeemable for this many later posts.
constexpr int kFlightTicketRing = 256;

// A ticket for the flight's handle; kNoFlightTicket without a flight. A flight no list holds gets
// a ticket that redeems as gone.
FFlightTicket PostFlightTicket(const CFlight* flight);
// The handle the ticket stands for: null for kNoFlightTicket, for a flight that has left its list
// and for a ticket overwritten by kFlightTicketRing later posts (read as gone, which is safe).
FFlightHandle RedeemFlightTicket(FFlightTicket ticket);
