// The replay control over a flight of known fix times: the ticks of its timer, the advance and
// its jump over gaps, the pause at the range end and the restart, the keys while paused, the
// replay of a selected stretch, and its timer through the message loop until the replay ends.
#include "replay/replay_control.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_test_fixture.h"
#include "app/string_ids.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "flight/flight_list.h"
#include "foundation/profile_map.h"
#include "graphics/application.h"
#include "messages/update_hints.h"
#include "platform/core/clock.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/win/message_box.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"

namespace {

// Writes a synthetic flight with gaps at exact seconds, imports it into a document, and checks the
// document's replay control against those seconds. FixTimes feeds WriteFlight, whose file the
// fixture imports; flight and replay then point into that document. A test sets the step with
// UseStep, starts with StartReplay, then mostly calls OnTimerTick or PreTranslateKey itself, so
// the outcome does not hang on real time. Hints are a shared queue that each read empties, so
// tests drain it before the action they measure. The replay command both starts a replay and ends
// a running one.
constexpr LONG kStart = 36000;
// Fix times of the flight: on the ground every 4 s for two minutes, then flying every 4 s, with
// a 31 s gap after kGap31, a 30 s gap after kGap30 and a 10 s gap after kGap10, then on the
// ground again.
constexpr LONG kAirborne = kStart + 124;
constexpr LONG kGap31 = kStart + 600;
// 36799. The stretch between gaps must be a multiple of the 4 s step: FixTimes compares for
// equality, so a time it steps over would lose its gap.
constexpr LONG kGap30 = kGap31 + 31 + 4 * 42;
constexpr LONG kGap10 = kGap30 + 30 + 4 * 43;
// Falls between two fixes: the last flying fix is at 37499 and the first one standing again at
// 37503.
constexpr LONG kLanded = kStart + 1500;
// An upper bound, not a fix: counting by 4 from 37011 the last fix is 37619, so tests take the end
// from SpanEnd.
constexpr LONG kEnd = kStart + 1620;

std::vector<LONG> FixTimes() {
  std::vector<LONG> times;
  for (LONG t = kStart; t <= kEnd;) {
    times.push_back(t);
    t += t == kGap31 ? 31 : t == kGap30 ? 30 : t == kGap10 ? 10 : 4;
  }
  return times;
}

// Thirty metres a second to the north while flying, standing still on the ground.
std::string WriteFlight(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "AXXXABC\r\nHFDTE160516\r\n";
  for (const LONG t : FixTimes()) {
    // Seconds flown, held at 0 before take-off and at 1380 after landing; the first airborne fix
    // already counts 4 s.
    const LONG flown = std::clamp<LONG>(t, kAirborne - 4, kLanded) - (kAirborne - 4);
    // Thousandths of a minute of latitude, 1852 m to the minute, multiplied before dividing to
    // keep precision. 4 s give 120 m, or 64; the full 1380 s give 52354, still below 60000 and so
    // a valid minute value.
    const LONG thousandths = 30000 + flown * 30 * 1000 / 1852;
    const int altitude = t < kAirborne || t > kLanded ? 100 : 800;
    char line[64];
    std::snprintf(line, sizeof line, "B%02d%02d%02d52%05dN00115000EA%05d%05d\r\n", t / 3600, t / 60 % 60, t % 60,
                  static_cast<int>(thousandths), altitude, altitude + 20);
    out << line;
  }
  return path;
}

class ReplayControl : public DocumentCommandTest {
 protected:
  void SetUp() override {
    DocumentCommandTest::SetUp();
    UseStep(550);
    document.RunImport(WriteFlight(programFolder.File("replay.igc")).c_str(), FSkorvelanDoc::kImportAdd);
    flight = document.GetCurrentFlight();
    ASSERT_NE(flight, nullptr);
    replay = document.GetReplayControl();
    // Drops the hints of the import, so that a test sees only its own.
    Hints();
  }
  void TearDown() override {
    // Undoes the fixed clock of the message loop test even when that test fails early.
    platform::ResetClock();
    DocumentCommandTest::TearDown();
  }
  void UseStep(int step) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(programFolder.File("profile.ini"), std::ios::binary) << "[REPLAY]\r\nStep = " << step << "\r\n";
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(programFolder.File("profile.ini").c_str(), FALSE));
    app.SetProfile(profile);
  }
  // File > Replay, its posted hints served.
  void StartReplay() {
    Command(kCmdFileReplay);
    ASSERT_TRUE(replay->IsRunning());
    Hints();
  }
  void Key(WPARAM key) {
    MSG message{};
    message.message = WM_KEYDOWN;
    message.wParam = key;
    keyTaken = replay->PreTranslateKey(&message);
  }
  // The hint numbers since the last call.
  std::vector<LPARAM> HintNumbers() {
    std::vector<LPARAM> numbers;
    for (const auto& [hint, object] : Hints()) numbers.push_back(hint);
    return numbers;
  }
  LONG Time() const { return replay->GetReplayTime().GetSeconds(); }
  LONG SpanStart() const { return replay->GetFlightSpan().GetStartTime().GetSeconds(); }
  LONG SpanEnd() const { return replay->GetFlightSpan().GetEndTime().GetSeconds(); }
  // Differs from SpanEnd when a selection narrows the range or the last advance widens it.
  LONG RangeEnd() const { return replay->GetTimeRange().GetEndTime().GetSeconds(); }
  // Ticks until the replay time moves (at most 20): the seconds it moved.
  LONG TickUntilMoved() {
    const LONG before = Time();
    // Twenty ticks cover two advances at the slowest step tested, ten ticks each; a replay that
    // stands still gives 0.
    for (int i = 0; i < 20 && Time() == before; ++i) replay->OnTimerTick();
    return Time() - before;
  }

  CFlight* flight = nullptr;
  CReplayControl* replay = nullptr;
  BOOL keyTaken = FALSE;
};

TEST_F(ReplayControl, TheStepSetsHowManyTicksPassBetweenAdvancesAndTheFlashPeriod) {
  struct Case {
    int step;
    int ticksPerAdvance;
    LONG flashPeriod;
  };
  // Steps outside 100 to 1000 are expected to act like the nearer limit: 0 and -5 like 100, 5000
  // like 1000. The periods fit 1000 - step * 5 / 9, cut to whole numbers: 550 gives 694.
  for (const Case c : {Case{550, 2, 694}, Case{1000, 1, 444}, Case{100, 10, 944}, Case{0, 10, 944}, Case{-5, 10, 944},
                       Case{5000, 1, 444}}) {
    SCOPED_TRACE(c.step);
    UseStep(c.step);
    StartReplay();
    EXPECT_EQ(Time(), SpanStart());
    EXPECT_EQ(replay->GetFlashTimer().GetPeriod(), c.flashPeriod);
    std::vector<int> advancedAt;
    for (int tick = 1; tick <= 20; ++tick) {
      replay->OnTimerTick();
      for (const LPARAM hint : HintNumbers())
        if (hint == kHintReplayStepped) advancedAt.push_back(tick);
    }
    // Each tick count in the table divides 20, giving 10, 20 or 2 advances. Even 20 advances cover
    // only 100 s, well before the first gap.
    ASSERT_EQ(advancedAt.size(), 20u / c.ticksPerAdvance);
    EXPECT_EQ(advancedAt.front(), c.ticksPerAdvance);
    EXPECT_EQ(Time(), SpanStart() + 5 * static_cast<LONG>(advancedAt.size())) << "five seconds each";
    // Ends the replay, so that the next case starts a new one with its own step.
    Command(kCmdFileReplay);
  }
}

TEST_F(ReplayControl, AnAdvanceJumpsToTheFixAfterAGapOfMoreThanThirtySeconds) {
  UseStep(1000);
  StartReplay();
  replay->JumpToTime(FTime::FromSeconds(kGap31));
  EXPECT_EQ(TickUntilMoved(), 31);
  replay->JumpToTime(FTime::FromSeconds(kGap30));
  // Exactly thirty seconds is not more than thirty, so the time moves by the plain 5 s and lands
  // between fixes.
  EXPECT_EQ(TickUntilMoved(), 5);
  replay->JumpToTime(FTime::FromSeconds(kGap30 + 29));
  EXPECT_EQ(TickUntilMoved(), 5) << "the closest fix is the next one; the one after it is 4 s on";
}

TEST_F(ReplayControl, TicksArePausedDroppedUnderABoxAndIgnoredWithoutAReplay) {
  replay->OnTimerTick();
  EXPECT_FALSE(replay->GetReplayTime().IsDefined()) << "no replay";
  UseStep(1000);
  StartReplay();
  const LONG start = Time();
  Command(kCmdFilePause);
  replay->OnTimerTick();
  EXPECT_EQ(Time(), start) << "paused";
  Command(kCmdFilePause);
  // No valid replay time, so the check below also fails if the box is never answered.
  LONG underBox = -1;
  platform::testing::AnswerMessageBoxesWith([&](const platform::testing::ShownMessageBox&) {
    replay->OnTimerTick();
    underBox = Time();
    return IDOK;
  });
  ::MessageBox(ready.frame.m_hWnd, "box", "Skorvelan", MB_OK);
  EXPECT_EQ(underBox, start);
  replay->OnTimerTick();
  // Five seconds, not ten: the tick under the box is lost rather than made up later.
  EXPECT_EQ(Time(), start + 5);
}

TEST_F(ReplayControl, ReachingTheRangeEndPausesAndTheNextAdvanceStartsAgainFromTheFlightsStart) {
  UseStep(1000);
  StartReplay();
  // Three seconds before the end, one 5 s advance overshoots by two.
  replay->JumpToTime(FTime::FromSeconds(SpanEnd() - 3));
  Hints();
  replay->OnTimerTick();
  EXPECT_EQ(Time(), SpanEnd() + 2);
  EXPECT_EQ(RangeEnd(), Time()) << "the range widened to the new time";
  EXPECT_TRUE(replay->IsPaused());
  EXPECT_EQ(HintNumbers(), std::vector<LPARAM>{kHintReplayStepped});
  // Kept to check that after the restart this timer is either gone or still the replay's own.
  const UINT_PTR timer = replay->GetTimerId();

  Command(kCmdFilePause);
  replay->OnTimerTick();
  EXPECT_EQ(Time(), SpanStart() + 5);
  EXPECT_EQ(RangeEnd(), SpanEnd());
  EXPECT_FALSE(replay->IsPaused());
  EXPECT_EQ(HintNumbers(), (std::vector<LPARAM>{kHintReplayStepped, kHintReplayBegun}))
      << "the step at once, the new start posted";
  EXPECT_NE(replay->GetTimerId(), 0u);
  EXPECT_FALSE(platform::detail::IsTimerProc(nullptr, timer, ReplayTimerProc) && timer != replay->GetTimerId())
      << "the restart leaves one timer";
}

TEST_F(ReplayControl, WhilePausedSpaceAndBackspaceStepOneFixAndEnterTogglesInBothStates) {
  StartReplay();
  // The fixes around this time are 8 s before and 2 s after, so the later one is closest.
  replay->JumpToTime(FTime::FromSeconds(kGap10 + 8));
  Hints();
  Key(VK_SPACE);
  EXPECT_FALSE(keyTaken) << "running";
  Key(VK_RETURN);
  EXPECT_TRUE(keyTaken);
  ASSERT_TRUE(replay->IsPaused());

  // Closest to kGap10 + 8 is the fix 10 s after kGap10; Space goes to the fix after that one.
  Key(VK_SPACE);
  EXPECT_TRUE(keyTaken);
  EXPECT_EQ(Time(), kGap10 + 14);
  EXPECT_EQ(HintNumbers(), std::vector<LPARAM>{kHintReplayStepped});
  Key(VK_BACK);
  EXPECT_EQ(Time(), kGap10 + 10) << "back to the fix before the closest, not a day back";
  Key(VK_BACK);
  EXPECT_EQ(Time(), kGap10);
  // Read once after both Backspace keys, hence two hints.
  EXPECT_EQ(HintNumbers(), (std::vector<LPARAM>{kHintReplaySteppedBack, kHintReplaySteppedBack}));
  EXPECT_TRUE(replay->IsPaused());

  Key('A');
  EXPECT_FALSE(keyTaken);
  Key(VK_RETURN);
  EXPECT_FALSE(replay->IsPaused());
  Command(kCmdFileReplay);
  Key(VK_RETURN);
  EXPECT_FALSE(keyTaken) << "no replay";
}

TEST_F(ReplayControl, ASelectedStretchIsReplayedAloneAndASingleFixToTheEndOfTheFlights) {
  document.GetFlightList()->SelectFix(FFlightFix(FFixCursor(flight, FTime::FromSeconds(kGap31))));
  document.GetFlightList()->SelectFix(FFlightFix(FFixCursor(flight, FTime::FromSeconds(kGap30))));
  StartReplay();
  EXPECT_EQ(Time(), kGap31);
  EXPECT_EQ(replay->GetTimeRange().GetStartTime().GetSeconds(), kGap31);
  EXPECT_EQ(RangeEnd(), kGap30);
  EXPECT_EQ(flight->GetSelectionTimeRange(FALSE).GetStartTime().IsDefined(), FALSE) << "the selection consumed";
  Command(kCmdFileReplay);

  // The earlier selection was consumed, so this fix stands alone and sets only the start.
  document.GetFlightList()->SelectFix(FFlightFix(FFixCursor(flight, FTime::FromSeconds(kGap30))));
  StartReplay();
  EXPECT_EQ(Time(), kGap30);
  EXPECT_EQ(RangeEnd(), SpanEnd());
}

TEST_F(ReplayControl, TheTimerAdvancesThroughTheMessageLoopAndGoesWithTheReplay) {
  // Set before the replay starts, so that its timer runs on the clock advanced below.
  platform::SetFixedClock(1700000000000);
  StartReplay();
  const UINT_PTR timer = replay->GetTimerId();
  ASSERT_NE(timer, 0u);
  const LONG start = Time();
  // At the fixture's step of 550 an advance takes two ticks, so fifteen leave room for several.
  for (int i = 0; i < 15; ++i) {
    platform::AdvanceClock(CReplayControl::kTickMilliseconds);
    platform::testing::ProcessPendingMessages();
  }
  EXPECT_GT(Time(), start);
  Command(kCmdFileReplay);
  Hints();
  EXPECT_EQ(replay->GetTimerId(), 0u);
  // Asks for the old id, since GetTimerId giving 0 would not show that the timer itself was
  // removed.
  EXPECT_FALSE(platform::detail::IsTimerProc(nullptr, timer, ReplayTimerProc));
  EXPECT_FALSE(replay->GetReplayTime().IsDefined());
}

}  // namespace
