// The pulse bar on a clock the test sets, and the pulse dialog as its owner drives it, read at
// interior points. With SKORVELAN_SAVE_PNG set to a folder the dialog is written there as
// pulse_dialog.png.
#include "ui/pulse_dialog.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "graphics/alpha_image.h"
#include "platform/core/clock.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/system_metrics.h"
#include "ui/prompt_test_support.h"
#include "ui/ui_test_support.h"

namespace {

constexpr std::int64_t kPulseMidnight = 1464480000000;  // 2016-05-29 00:00 UTC
constexpr COLORREF kPulseTeal = 0xC0C000;

// Three shapes for Create to work on: 10314 is long enough for the pulse to travel, 20 is narrower
// than it is high, and 21 has no height to make a square image from.
const char* const kPulseBars =
    "dialog\t905\t0\t0\t200\t60\tWS_POPUP|WS_CAPTION\tBars\n"
    "control\tEdit\t10314\t7\t7\t120\t12\t0\n"
    "control\tEdit\t20\t7\t25\t8\t12\t0\n"
    "control\tEdit\t21\t7\t40\t40\t0\t0\n";

class PulseBar : public PromptTest {
 protected:
  void SetUp() override {
    PromptTest::SetUp();
    platform::SetFixedClock(kPulseMidnight + 43200000);
    ASSERT_TRUE(dialog_.CreateIndirect(&dialog_.dialogTemplate));
    dialog_.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    platform::ResetClock();
  }
  // Steps after the milliseconds; the position then.
  static int StepAfter(FPulseBar& bar, int milliseconds) {
    platform::AdvanceClock(milliseconds);
    bar.Step();
    return bar.GetPosition();
  }

  HookDialog dialog_{kPulseBars};
};

// True when red, green and blue each differ by at most 4, which leaves room for blending: C0
// against BC passes, C0 against BB does not.
bool NearColour(COLORREF a, COLORREF b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 4) return false;
  return true;
}

// Travel is not proportional to time: one or two periods of 100 ms give 1 pixel, three give 2 and
// seven give 3, so the positions run 0, 0, 1, 2, 4, 7.
TEST_F(PulseBar, StepsMoveByThePeriodsPassedAndWrapBeforeTheRightEdge) {
  FPulseBar bar;
  ASSERT_TRUE(bar.Create(&dialog_, 10314, kPulseTeal, 100));
  const int side = bar.GetClientHeight();
  ASSERT_GT(side, 0);
  EXPECT_EQ(bar.GetPulseImage()->GetWidth(), side);
  EXPECT_EQ(bar.GetPulseImage()->GetHeight(), side);
  bar.Restart();
  EXPECT_EQ(StepAfter(bar, 60), 0) << "less than a period";
  // 60 + 30 = 90 ms is still short of a period. The next 20 ms make 110, which counts only if a
  // Step without movement leaves the start time alone.
  EXPECT_EQ(StepAfter(bar, 30), 0) << "still less: the time is not lost";
  EXPECT_EQ(StepAfter(bar, 20), 1) << "110 ms: one period";
  EXPECT_EQ(StepAfter(bar, 250), 2) << "two periods: 1 pixel";
  EXPECT_EQ(StepAfter(bar, 300), 4) << "three periods: 2 pixels";
  EXPECT_EQ(StepAfter(bar, 700), 7) << "seven periods: 3 pixels";

  // The pulse's left edge can move over the width less one pulse side. More than 10 pixels ensures
  // that the positions above, up to 7, were reached without a wrap.
  const int room = bar.GetClientWidth() - side;
  ASSERT_GT(room, 10);
  int previous = bar.GetPosition();
  int wraps = 0;
  // As many steps as there are pixels of room, 3 pixels each, cover the room three times, so a
  // drop in position must show up. With a room of 50, 49 is followed by 52 % 50 = 2.
  for (int i = 0; i < room; ++i) {
    const int position = StepAfter(bar, 700);
    EXPECT_EQ(position, (previous + 3) % room);
    EXPECT_LT(position, room);
    if (position < previous) ++wraps;
    previous = position;
  }
  EXPECT_GE(wraps, 1);

  bar.Restart();
  EXPECT_EQ(bar.GetPosition(), 0);
}

TEST_F(PulseBar, ABarNoWiderThanItIsHighKeepsThePulseAtTheLeft) {
  FPulseBar bar;
  ASSERT_TRUE(bar.Create(&dialog_, 20, kPulseTeal, 100));
  // The room for travel is zero or negative here, so it cannot serve as the divisor for a wrap;
  // the position has to stay 0 however much time passes.
  ASSERT_LE(bar.GetClientWidth(), bar.GetClientHeight());
  bar.Restart();
  EXPECT_EQ(StepAfter(bar, 700), 0);
  EXPECT_EQ(StepAfter(bar, 100), 0);
}

TEST_F(PulseBar, TheClockPassingMidnightStillMovesThePulse) {
  // Starts at 23:59:59.950. After 250 ms the time of day is 200 ms, a smaller number than at the
  // start, yet two periods must be counted and 1 pixel moved.
  platform::SetFixedClock(kPulseMidnight + 86400000 - 50);
  FPulseBar bar;
  ASSERT_TRUE(bar.Create(&dialog_, 10314, kPulseTeal, 100));
  bar.Restart();
  EXPECT_EQ(StepAfter(bar, 250), 1);
  EXPECT_EQ(StepAfter(bar, 100), 2) << "timed from the step after midnight";
}

TEST_F(PulseBar, FailedCreationsReportTheirSites) {
  AnswerErrorBoxes();
  FPulseBar noDialog;
  EXPECT_FALSE(noDialog.Create(nullptr, 10314, kPulseTeal, 100));
  FPulseBar twice;
  ASSERT_TRUE(twice.Create(&dialog_, 10314, kPulseTeal, 100));
  EXPECT_FALSE(twice.Create(&dialog_, 10314, kPulseTeal, 100));
  FPulseBar flat;
  EXPECT_FALSE(flat.Create(&dialog_, 21, kPulseTeal, 100));
  EXPECT_EQ(flat.GetPulseImage(), nullptr);
  flat.Step();  // no image: nothing happens
  EXPECT_EQ(flat.GetPosition(), 0);

  std::string shown;
  for (const std::string& text : ShownBoxTexts()) shown += text + "\n";
  for (const char* site : {"PulseBar:Crte:E001", "PulseBar:Crte:E002", "PulseBar:Crte:E003"})
    EXPECT_NE(shown.find(site), std::string::npos) << site << " in\n" << shown;
}

// The pulse dialog on a template whose bar item cannot take an image.
const char* const kFlatBar =
    "dialog\t906\t0\t0\t200\t60\tWS_POPUP|WS_CAPTION\tFlat\n"
    "control\tEdit\t10314\t7\t40\t40\t0\t0\n";

// Runs the real OnInitDialog on a template of its own. The template is a member because it is
// passed by address and has to last while DoModal runs.
class FlatPulseDialog : public FPulseDialog {
 public:
  FlatPulseDialog() : FPulseDialog(0), dialogTemplate(platform::testing::TemplateFromText(kFlatBar)) {
    InitModalIndirect(&dialogTemplate);
  }
  BOOL OnInitDialog() override { return initResult = FPulseDialog::OnInitDialog(); }
  platform::DialogTemplate dialogTemplate;
  // Neither TRUE nor FALSE, so a dialog that never reaches OnInitDialog fails the test too.
  BOOL initResult = -1;
};

TEST_F(PulseBar, ADialogWhoseBarCannotBeMadeDoesNotInitialise) {
  AnswerErrorBoxes();
  FlatPulseDialog flat;
  flat.DoModal();
  EXPECT_EQ(flat.initResult, FALSE);
}

class PulseDialog : public PromptTest {
 protected:
  void TearDown() override { platform::ResetClock(); }
};

TEST_F(PulseDialog, StatusLinesRestartThePulseAndCancelOnlyAsks) {
  platform::SetFixedClock(kPulseMidnight + 43200000);
  FPulseDialog dialog(0);
  // The lambda runs while DoModal below is in progress, so it is registered first; the value it
  // returns is what DoModal gives back.
  platform::testing::WhenNextDialogStarts([&](HWND hwnd) {
    FPulseBar& bar = dialog.GetPulseBar();
    EXPECT_EQ(bar.GetPulseColour(), kPulseTeal);
    EXPECT_EQ(bar.GetPeriod(), 100);
    EXPECT_EQ(SendMessage(hwnd, WM_PULSE_STATUS, 0, reinterpret_cast<LPARAM>("Fetching NOTAMs")), 0);
    EXPECT_EQ(prompt_testing::ItemText(hwnd, 10315), "Fetching NOTAMs");
    // The status message restarted the bar at the present clock time, so these 700 ms are seven
    // periods. The ignored message with 1 must not use them up: the 2 after it still yields 3
    // pixels.
    platform::AdvanceClock(700);
    EXPECT_EQ(SendMessage(hwnd, WM_PULSE_STEP, 1, 0), 0);
    EXPECT_EQ(bar.GetPosition(), 0) << "1 is not a step";
    SendMessage(hwnd, WM_PULSE_STEP, 2, 0);
    EXPECT_EQ(bar.GetPosition(), 3);
    platform::AdvanceClock(10000);
    SendMessage(hwnd, WM_PULSE_STEP, 2, 0);
    const int position = bar.GetPosition();
    platform::testing::ProcessPendingMessages();

    const FRect barRect = dialog.GetItemRect(FPulseDialog::kBarItem);
    const int middle = (barRect.top + barRect.bottom) / 2;
    const int half = bar.GetPulseImage()->GetWidth() / 2;
    platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(hwnd);
    EXPECT_TRUE(NearColour(shot.At(barRect.left + position + half, middle), kPulseTeal)) << std::hex << shot.At(barRect.left + position + half, middle);
    EXPECT_EQ(shot.At(barRect.right - 4, middle), GetSysColor(COLOR_BTNFACE));

    SendMessage(hwnd, WM_PULSE_STATUS, 0, 0);
    EXPECT_EQ(prompt_testing::ItemText(hwnd, 10315), "");
    EXPECT_EQ(bar.GetPosition(), 0) << "restarted";

    SendMessage(hwnd, WM_PULSE_STATUS, 0, reinterpret_cast<LPARAM>("Logging in"));
    prompt_testing::Click(hwnd, IDCANCEL);
    platform::testing::ProcessPendingMessages();
    EXPECT_TRUE(::IsWindow(hwnd)) << "the owner ends the dialog";
    EXPECT_EQ(prompt_testing::ItemText(hwnd, 10315), "Cancel pending");
    EXPECT_FALSE(prompt_testing::Enabled(hwnd, IDCANCEL));
    shot = platform::testing::SnapshotWindow(hwnd);
    // The clock has not moved since the last status restarted the pulse, so it sits at 0 and its
    // middle is at half. The low byte of a COLORREF is red: the pulse is no longer teal.
    EXPECT_TRUE(NearColour(shot.At(barRect.left + half, middle), 0x0000C0)) << std::hex << shot.At(barRect.left + half, middle);
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(hwnd, std::string(folder) + "/pulse_dialog.png");
    return IDABORT;
  });
  EXPECT_EQ(dialog.DoModal(), IDABORT);
}

}  // namespace
