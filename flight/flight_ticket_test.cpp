// Flight tickets: what a posted message carries instead of a flight's address.
#include "flight/flight_ticket.h"

#include <gtest/gtest.h>

#include "flight/flight.h"
#include "flight/flight_list.h"
#include "flight/test_flights.h"

namespace {

using FlightTickets = FlightTest;

TEST_F(FlightTickets, ATicketRedeemsItsFlightOnlyWhileTheFlightIsOpen) {
  FFlightList list;
  // Allocated with new because the list takes the flights over: nothing in the test deletes them
  // directly.
  auto* kept = new CFlight;
  auto* closed = new CFlight;
  list.AddFlight(kept);
  list.AddFlight(closed);
  const FFlightTicket keptTicket = PostFlightTicket(kept);
  const FFlightTicket closedTicket = PostFlightTicket(closed);
  EXPECT_NE(keptTicket, closedTicket);
  // Redeeming only reads the slot, so the same ticket works again.
  EXPECT_EQ(RedeemFlightTicket(keptTicket).Get(), kept);
  EXPECT_EQ(RedeemFlightTicket(keptTicket).Get(), kept) << "a ticket may be redeemed again";

  list.DeleteElement(closed);  // closed between the post and its arrival
  EXPECT_EQ(RedeemFlightTicket(closedTicket).Get(), nullptr);
  EXPECT_EQ(RedeemFlightTicket(keptTicket).Get(), kept);

  EXPECT_EQ(PostFlightTicket(nullptr), kNoFlightTicket);
  EXPECT_FALSE(RedeemFlightTicket(kNoFlightTicket));
  CFlight unlisted;
  // The post still uses up a number and a slot; it is the handle inside that is empty.
  const FFlightTicket unlistedTicket = PostFlightTicket(&unlisted);
  EXPECT_NE(unlistedTicket, kNoFlightTicket);
  EXPECT_FALSE(RedeemFlightTicket(unlistedTicket)) << "a flight no list holds reads as gone";
}

TEST_F(FlightTickets, ATicketOverwrittenByTheRingsLaterPostsReadsAsGone) {
  FFlightList list;
  auto* flight = new CFlight;
  list.AddFlight(flight);
  const FFlightTicket first = PostFlightTicket(flight);
  FFlightTicket last = first;
  // 255 further posts fill the other slots: if first is n, last is n + 255, and n still has its
  // slot.
  for (int i = 1; i < kFlightTicketRing; ++i) last = PostFlightTicket(flight);
  EXPECT_EQ(RedeemFlightTicket(first).Get(), flight) << "the ring's oldest ticket still holds";
  EXPECT_EQ(RedeemFlightTicket(last).Get(), flight);
  // Ticket n + 256 falls on the slot of n and replaces it.
  const FFlightTicket next = PostFlightTicket(flight);
  EXPECT_FALSE(RedeemFlightTicket(first)) << "overwritten by the post one round later";
  EXPECT_EQ(RedeemFlightTicket(next).Get(), flight);
  // This number shares the slot of next, which is filled, so only the comparison of ticket numbers
  // keeps it from yielding that flight.
  EXPECT_FALSE(RedeemFlightTicket(next + kFlightTicketRing)) << "a ticket not yet given out";
}

}  // namespace
