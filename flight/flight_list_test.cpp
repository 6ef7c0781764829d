// The document's flight list: track colours, the current flight, fix selection and the replay's
// neighbouring fixes.
#include "flight/flight_list.h"

#include <vector>

#include "analysis/flight_summary.h"
#include "flight/fix_cursor.h"
#include "flight/flight_handle.h"
#include "flight/test_flights.h"
#include "flight/track_selection.h"
#include "foundation/colour_pair_lists.h"
#include "messages/private_messages.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "ui/status_bar_progress.h"

namespace {

// Builds small flights with known times and record numbers, so that the expected gaps, ranges and
// selections can be worked out by hand.
class FlightList : public FlightTest {
 protected:
  // A flight with fixes every 10 s from the start, flying from its first to its last fix.
  static CFlight* MakeFlight(LONG start = 1000, int fixes = 5) {
    // Returned as a bare pointer: the caller passes it to a list, which deletes it, or keeps it in
    // a unique_ptr.
    auto* flight = new CFlight;
    for (int i = 0; i < fixes; ++i) flight->AddFix(MakeFix(*flight, start + 10 * i));
    flight->AnalyseImport(0, StatusBarProgress());
    // Set after the analysis, so that the flying range is the one given here. Records count from
    // 1: the defaults give records 1 to 5, at 1000 to 1040 s.
    flight->GetSummary()->SetFlyingRange(1, fixes);
    return flight;
  }
  // For use with Add, which leaves the index alone; AddFlight would assign a new one over it.
  static CFlight* WithColour(int index) {
    CFlight* flight = MakeFlight();
    flight->SetTrackColourIndex(index);
    return flight;
  }
  static FFlightFix FixOf(CFlight* flight, LONG recordNumber) { return FFlightFix(FFixCursor(flight, recordNumber)); }
};

TEST_F(FlightList, ANewFlightTakesTheLeastUsedColourTheLowestOnATie) {
  const struct {
    std::vector<int> used;
    int expected;
  } cases[] = {{{}, 0}, {{0, 1}, 2}, {{0, 0, 1}, 2}, {{1, 0, 2}, 3}};
  // In the last case 0, 1 and 2 are each used once, so 3 is the first index with no use. The order
  // in which the flights were added plays no part.
  for (const auto& c : cases) {
    FFlightList list;
    for (int index : c.used) list.Add(WithColour(index));
    CFlight* added = MakeFlight();
    list.AddFlight(added);
    EXPECT_EQ(added->GetTrackColourIndex(), c.expected) << c.used.size();
    EXPECT_EQ(list.GetFlightAt(static_cast<int>(c.used.size())), added) << "at the tail";
  }
  // With every index used once the first comes round again.
  FFlightList full;
  const int colours = static_cast<int>(full.GetTrackColours()->GetCount());
  // Every count is now 1, a tie across the whole list, which the lowest index wins.
  for (int i = 0; i < colours; ++i) full.Add(WithColour(i));
  CFlight* next = MakeFlight();
  full.AddFlight(next);
  EXPECT_EQ(next->GetTrackColourIndex(), 0);
}

TEST_F(FlightList, RefreshGivesColoursByPositionAndReplaceAllKeepsOnlyTheNewFlight) {
  FFlightList list;
  const int colours = static_cast<int>(list.GetTrackColours()->GetCount());
  const FColourPair first = list.GetTrackColours()->GetPairAt(0);
  // One flight more than there are colours, all with the same index, so the refresh must both
  // spread the indexes and wrap round: the last flight gets 0 again.
  for (int i = 0; i <= colours; ++i) list.Add(WithColour(7));
  list.RefreshColours();
  EXPECT_EQ(list.GetTrackColours()->GetPairAt(0).GetFirst(), first.GetFirst()) << "the default style keeps the order";
  for (int i = 0; i <= colours; ++i) EXPECT_EQ(list.GetFlightAt(i)->GetTrackColourIndex(), i % colours);

  CFlight* only = MakeFlight();
  list.ReplaceAll(only);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetCurrentFlight(), only);
  // A null flight returns before RemoveAll, so the listed flight survives.
  list.ReplaceAll(nullptr);
  EXPECT_EQ(list.GetCurrentFlight(), only);
}

// Follows handles through each way a flight can leave: deleted alone, replaced, removed without
// deletion, and lost with the list itself.
TEST_F(FlightList, HandlesAnswerAFlightOnlyWhileTheListHoldsIt) {
  CFlight* first = MakeFlight();
  EXPECT_FALSE(FlightHandle(first)) << "a flight no list holds yet (one being imported)";
  EXPECT_FALSE(FlightHandle(nullptr));
  // Declared outside the block so that it outlives the list and can be asked once the list is
  // gone.
  FFlightHandle kept;
  {
    FFlightList list;
    list.AddFlight(first);
    CFlight* second = MakeFlight();
    list.AddFlight(second);
    const FFlightHandle one = FlightHandle(first);
    const FFlightHandle two = FlightHandle(second);
    ASSERT_EQ(one.Get(), first);
    list.MakeCurrent(second);
    EXPECT_EQ(one.Get(), first) << "a move within the list keeps the handle";

    // Deleting one flight closes its own handle and leaves the other flight's open.
    list.DeleteElement(second);
    EXPECT_EQ(two.Get(), nullptr);
    EXPECT_EQ(one.Get(), first);

    CFlight* replacement = MakeFlight();
    list.ReplaceAll(replacement);
    EXPECT_EQ(one.Get(), nullptr) << "replaced";
    const FFlightHandle three = FlightHandle(replacement);
    ASSERT_EQ(three.Get(), replacement);

    // A flight that leaves without being deleted is closed to its holders all the same.
    list.SetOwnsElements(FALSE);
    // The list does not own its elements at this point, so the flight outlives the call and can be
    // asked for a handle again below.
    list.RemoveAll();
    EXPECT_EQ(three.Get(), nullptr);
    EXPECT_FALSE(FlightHandle(replacement));
    // Ownership is given back before the flight is listed again, so the list deletes it at the end
    // of the block.
    list.SetOwnsElements(TRUE);
    list.AddFlight(replacement);
    kept = FlightHandle(replacement);
    EXPECT_EQ(kept.Get(), replacement) << "listed again: a new handle";
    EXPECT_EQ(three.Get(), nullptr) << "the old one stays closed";
  }
  EXPECT_EQ(kept.Get(), nullptr) << "the list went with its flights";
}

TEST_F(FlightList, ChangingTheCurrentFlightPostsHint32OnlyWithMoreThanOneFlight) {
  platform::testing::MainWindowStandIn main(&app);
  FFlightList list;
  CFlight* a = MakeFlight();
  list.AddFlight(a);
  // With one flight, neither this call nor NextFlight may post anything.
  list.MakeCurrent(a);
  list.NextFlight();
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(main.Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT).empty());

  CFlight* b = MakeFlight();
  CFlight* c = MakeFlight();
  list.AddFlight(b);
  list.AddFlight(c);
  // The order goes from a, b, c to c, a, b, and NextFlight then turns it back to a, b, c.
  list.MakeCurrent(c);
  EXPECT_EQ(list.GetCurrentFlight(), c);
  list.NextFlight();
  EXPECT_EQ(list.GetCurrentFlight(), a);
  EXPECT_EQ(list.GetFlightAt(2), c) << "the head went to the tail";
  // The hints are posted, not sent, so they reach the main window only when the messages are
  // pumped.
  platform::testing::ProcessPendingMessages();
  const auto posted = main.Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT);
  ASSERT_EQ(posted.size(), 2u);
  for (const auto& m : posted) {
    EXPECT_EQ(m.wParam, 32u);
    EXPECT_EQ(m.lParam, 0);
  }
}

// By the third call a has records 2 and 4 selected and b has record 3. The fix from outside takes
// the last one from each, leaving a with 2 and b with none.
TEST_F(FlightList, SelectingAFixOfAnotherFlightDropsEveryFlightsLastSelection) {
  FFlightList list;
  CFlight* a = MakeFlight();
  CFlight* b = MakeFlight();
  list.AddFlight(a);
  list.AddFlight(b);
  EXPECT_EQ(list.SelectFix(FixOf(a, 2)), a);
  EXPECT_EQ(list.SelectFix(FixOf(a, 4)), a);
  EXPECT_EQ(list.SelectFix(FixOf(b, 3)), b);
  EXPECT_EQ(a->GetTrackSelection()->GetCount(), 2);

  // This flight joins no list, so the test has to own it.
  std::unique_ptr<CFlight> outside(MakeFlight());
  EXPECT_EQ(list.SelectFix(FixOf(outside.get(), 1)), nullptr);
  ASSERT_EQ(a->GetTrackSelection()->GetCount(), 1);
  EXPECT_EQ(a->GetTrackSelection()->GetValueAt(0), 2u);
  EXPECT_EQ(b->GetTrackSelection()->GetCount(), 0);
  list.ClearSelections();
  EXPECT_EQ(a->GetTrackSelection()->GetCount(), 0);
}

TEST_F(FlightList, SecondsToTheNeighbouringFixAreTheGapEitherWay) {
  FFlightList list;
  EXPECT_EQ(list.SecondsToNeighbourFix(FTime::FromSeconds(1000), TRUE), static_cast<LONG>(0x80000000u));
  // The later flight is listed first, so a question about 1025 has to pass over its undefined
  // answer to reach the second flight.
  list.AddFlight(MakeFlight(5000));
  list.AddFlight(MakeFlight(1000));
  // 1025 is closest to the fix at 1030 (a tie takes the later); its previous fix is at 1020.
  EXPECT_EQ(list.SecondsToNeighbourFix(FTime::FromSeconds(1025), FALSE), 5);
  EXPECT_EQ(list.SecondsToNeighbourFix(FTime::FromSeconds(1025), TRUE), 15);
  // The closest fix is at 5000 and the next at 5010, 9 s after the time asked for.
  EXPECT_EQ(list.SecondsToNeighbourFix(FTime::FromSeconds(5001), TRUE), 9) << "the first flight that flies then";
  // 1040 is still inside the flying range; the answer is undefined because the cursor cannot step
  // past the last fix.
  EXPECT_EQ(list.SecondsToNeighbourFix(FTime::FromSeconds(1040), TRUE), static_cast<LONG>(0x80000000u))
      << "no fix after the last";
  // 3000 lies between the two flights, outside both flying ranges.
  EXPECT_EQ(list.SecondsToNeighbourFix(FTime::FromSeconds(3000), TRUE), static_cast<LONG>(0x80000000u));
}

TEST_F(FlightList, TheReplayRangeRunsFromTheEarliestTakeOffToTheLatestLanding) {
  FFlightList list;
  EXPECT_FALSE(list.GetEarliestStart().IsDefined());
  EXPECT_FALSE(list.GetLatestEnd().IsDefined());
  CFlight* late = MakeFlight(5000);
  CFlight* early = MakeFlight(1000);
  // The later flight again comes first, so the earliest start has to be replaced on the way
  // through the list.
  list.AddFlight(late);
  list.AddFlight(early);
  EXPECT_EQ(list.GetEarliestStart().GetSeconds(), 1000);
  // Five fixes 10 s apart put the last one 40 s after the start at 5000.
  EXPECT_EQ(list.GetLatestEnd().GetSeconds(), 5040);
  EXPECT_EQ(list.GetTimeRange().GetDurationSeconds(), 4040);
  // The exact last second of one flight and the exact first of the other both count as inside.
  EXPECT_EQ(list.FindFlightAtTime(FTime::FromSeconds(1040)), early);
  EXPECT_EQ(list.FindFlightAtTime(FTime::FromSeconds(5000)), late);
  EXPECT_EQ(list.FindFlightAtTime(FTime::FromSeconds(3000)), nullptr);
}

TEST_F(FlightList, AnalysesOfEveryFlightAtOnce) {
  FFlightList list;
  CFlight* a = MakeFlight();
  CFlight* b = MakeFlight();
  list.AddFlight(a);
  list.AddFlight(b);
  // The flag has to reach every listed flight, not just the current one, so both are checked.
  list.MarkModified(kModifiedTask);
  EXPECT_TRUE(a->GetModifiedFlags() & kModifiedTask);
  EXPECT_TRUE(b->GetModifiedFlags() & kModifiedTask);
  EXPECT_TRUE(list.HoldsFlight(a));
  EXPECT_FALSE(list.HoldsFlight(nullptr));
}

}  // namespace
