// Fix ranges of one flight, the leg a range ends in, and the track selection of two fixes.
#include "analysis/performance.h"
#include "flight/fix_cursor.h"
#include "flight/flight_range.h"
#include "flight/test_flights.h"
#include "flight/track_selection.h"
#include "messages/private_messages.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"

namespace {

TEST_F(FlightTest, RangesTakeFixesOfTheirOwnFlightOnly) {
  CFlight flight;
  CFlight other;
  for (LONG i = 0; i < 6; ++i) {
    ASSERT_TRUE(flight.AddFix(MakeFix(flight, i)).stored);
    ASSERT_TRUE(other.AddFix(MakeFix(other, i)).stored);
  }
  FFlightRange range;
  // An unpositioned cursor must not even settle the flight of the range.
  range.Include(FFixCursor(&flight, 0));
  EXPECT_EQ(range.GetFlight(), nullptr);
  range.Include(FFixCursor(&flight, 4));
  EXPECT_EQ(range.GetFlight(), &flight);
  range.Include(FFixCursor(&flight, 2));
  // Taken by number alone, fix 6 would widen the range to 2 to 6. It belongs to the other flight,
  // so the high end stays 4 and the error is reported.
  range.Include(FFixCursor(&other, 6));
  EXPECT_EQ(range.GetLow(), 2u);
  EXPECT_EQ(range.GetHigh(), 4u);
  EXPECT_NE(BoxText(0).find("'FliRng:Incl:E001'"), std::string::npos) << BoxText(0);

  EXPECT_EQ(FFlightRange(9, 3, &flight).GetLow(), 3u);
  // A cursor made from a range stands on its low end, here 3 once the ends are put in order.
  EXPECT_EQ(FFixCursor(FFlightRange(5, 3, &flight)).GetRecordNumber(), 3);

  EXPECT_EQ(FFlightRange().GetLegIndex(), -1);
  EXPECT_EQ(FFlightRange(0, 0, &flight).GetLegIndex(), -1);
  EXPECT_EQ(FFlightRange(2, 3, nullptr).GetLegIndex(), -1);
  EXPECT_EQ(range.GetLegIndex(), 0);  // no performance
  auto performance = std::make_unique<FPerformance>(&flight);
  // The positions in this list are the leg indexes. A range ending at fix 4 is in leg 2, as fix 5
  // is the first achieving fix not before it; one ending at fix 6 finds none and gives -1.
  performance->SetAchievingFixes({1, 3, 5});
  ASSERT_TRUE(flight.GetPerformanceList()->AddAndRelease(performance));
  EXPECT_EQ(FFlightRange(1, 1, &flight).GetLegIndex(), 0);
  EXPECT_EQ(FFlightRange(2, 4, &flight).GetLegIndex(), 2);
  EXPECT_EQ(FFlightRange(2, 6, &flight).GetLegIndex(), -1);
}

std::vector<DWORD> Selected(const FTrackSelection& selection) {
  std::vector<DWORD> values;
  for (int i = 0; i < selection.GetCount(); ++i) values.push_back(selection.GetValueAt(i));
  return values;
}

TEST_F(FlightTest, TheSelectionKeepsTheFirstFixAndReplacesTheSecond) {
  FTrackSelection selection;
  // 5 stays as the first fix, 9 becomes the second and 12 takes its place. Selecting 0 afterwards
  // drops the second.
  for (DWORD n : {5u, 9u, 12u}) selection.Select(n);
  EXPECT_EQ(Selected(selection), (std::vector<DWORD>{5, 12}));
  selection.Select(0);
  EXPECT_EQ(Selected(selection), (std::vector<DWORD>{5}));
  selection.Unselect();  // no main window: nothing to tell
  EXPECT_TRUE(selection.IsEmpty());

  platform::testing::MainWindowStandIn main(&app);
  selection.Select(7);
  selection.Unselect();
  // The hint is posted, not sent, so it reaches the window only once the messages are pumped.
  // Exactly one may arrive for the pair of calls above.
  platform::testing::ProcessPendingMessages();
  const auto hints = main.Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].message, 0x8035u);
  EXPECT_EQ(hints[0].wParam, 42u);
  EXPECT_EQ(hints[0].lParam, 0);
  EXPECT_TRUE(hints[0].posted);
}

TEST_F(FlightTest, TheSelectionTimeRangeSpansTheSelectedFixes) {
  CFlight flight;
  for (LONG i = 0; i < 10; ++i) ASSERT_TRUE(flight.AddFix(MakeFix(flight, 100 + 4 * i)).stored);
  EXPECT_TRUE(flight.GetSelectionTimeRange(FALSE).IsUndefined());
  // Selected in reverse order, yet the time range must run forward: fix 3 is at 100 + 4 * 2 = 108
  // and fix 8 at 100 + 4 * 7 = 128.
  flight.GetTrackSelection()->Select(8);
  flight.GetTrackSelection()->Select(3);
  const FTimeRange range = flight.GetSelectionTimeRange(TRUE);
  EXPECT_EQ(range.GetStartTime().GetSeconds(), 108);
  EXPECT_EQ(range.GetEndTime().GetSeconds(), 128);
  // Asking with TRUE also uses the selection up.
  EXPECT_TRUE(flight.GetTrackSelection()->IsEmpty());
}

}  // namespace
