/*
 * Hands out numbered tickets for flights and turns them back into handles, through one ring shared
 * by the whole process under a mutex. Posting writes the slot at ticket % 256. Redeeming reads
 * that slot and compares the number kept there, since a later post may have taken it.
 */
#include "flight/flight_ticket.h"

#include <array>
#include <mutex>

namespace {

struct FTicketSlot {
  FFlightTicket ticket = kNoFlightTicket;
  FFlightHandle flight;
};

struct FTicketRing {
  std::mutex mutex;
  FFlightTicket last = kNoFlightTicket;
  std::array<FTicketSlot, kFlightTicketRing> slots;
};

FTicketRing& Ring() {
  static FTicketRing ring;
  return ring;
}

std::size_t SlotOf(FFlightTicket ticket) { return ticket % kFlightTicketRing; }

}  // namespace

FFlightTicket PostFlightTicket(const CFlight* flight) {
  if (!flight) return kNoFlightTicket;
  FTicketRing& ring = Ring();
  const std::lock_guard lock(ring.mutex);
  // After 4294967295 the counter wraps to 0, which is reserved for no flight, so the next ticket
  // is 1.
  if (++ring.last == kNoFlightTicket) ++ring.last;
  ring.slots[SlotOf(ring.last)] = {ring.last, FlightHandle(flight)};
  return ring.last;
}

FFlightHandle RedeemFlightTicket(FFlightTicket ticket) {
  if (ticket == kNoFlightTicket) return {};
  FTicketRing& ring = Ring();
  const std::lock_guard lock(ring.mutex);
  const FTicketSlot& slot = ring.slots[SlotOf(ticket)];
  return slot.ticket == ticket ? slot.flight : FFlightHandle();
}
