// The setup pages' progress bar laid over an item of a page: its steps, its end, and what it
// shows (the frame, the filled part with the inverted text, the button face while idle).
#include "setup/progress_bar.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "messages/private_messages.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/system_metrics.h"
#include "setup/setup_messages.h"
#include "setup/setup_test_support.h"
#include "setup/setup_welcome_dialog.h"

namespace {

using ProgressBar = SetupWindowTest;

constexpr int kPlaceholder = 170;  // a static of the welcome page stands in for the placeholder
constexpr COLORREF kPaper = 0xFFFFFF;
constexpr COLORREF kInk = 0x808000;

// Runs the test's body on a page holding a bar over the placeholder.
void OnPageWithBar(CWnd* main, const std::function<void(FProgressBar&, HWND page)>& body) {
  FSetupWelcomeDialog page(main);
  FProgressBar bar(kPaper, kInk);
  platform::testing::WhenNextDialogStarts([&](HWND) {
    EXPECT_TRUE(bar.Create(&page, kPlaceholder, FProgressBar::kNoColour, FProgressBar::kNoColour));
    body(bar, page.m_hWnd);
    return IDCANCEL;
  });
  page.DoModal();
}

TEST_F(ProgressBar, StepsFillTheBarAndStopAtTheTotal) {
  OnPageWithBar(&main, [](FProgressBar& bar, HWND) {
    EXPECT_EQ(bar.GetText(), CString());
    bar.SendMessage(WM_PROGRESS_STEP, 0, 5);  // idle: ignored
    EXPECT_EQ(bar.GetPosition(), 0);
    const std::string caption = "Copying";
    bar.SendMessage(WM_PROGRESS_BEGIN_TEXT, reinterpret_cast<WPARAM>(caption.c_str()), 200);
    for (int i = 0; i < 100; ++i) bar.SendMessage(WM_PROGRESS_STEP, 0, 1);
    EXPECT_EQ(bar.GetPosition(), 100);
    EXPECT_EQ(bar.GetText(), CString("Copying 50%"));

    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotBackingImage(bar.GetHwnd());
    ASSERT_GT(shot.width, 20);
    const int middle = shot.height / 2;
    EXPECT_EQ(shot.At(0, 0), kInk) << "the frame";
    EXPECT_EQ(shot.At(2, 2), kInk) << "the filled half";
    EXPECT_EQ(shot.At(shot.width - 3, 2), kPaper) << "the empty half";
    // The text is inverted on the filled part: paper-coloured letters left of the middle,
    // ink-coloured ones right of it.
    int paperLetters = 0;
    int inkLetters = 0;
    for (int x = 2; x < shot.width - 2; ++x) {
      const COLORREF c = shot.At(x, middle);
      if (x < shot.width / 2 && c != kInk) ++paperLetters;
      if (x > shot.width / 2 && c != kPaper) ++inkLetters;
    }
    EXPECT_GT(paperLetters, 0);
    EXPECT_GT(inkLetters, 0);
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(bar.GetHwnd(), std::string(folder) + "/setup_progress.png");

    bar.SendMessage(WM_PROGRESS_STEP, 0, 300);
    EXPECT_EQ(bar.GetPosition(), 200);
    EXPECT_EQ(bar.GetText(), CString("Copying 100%"));
    bar.SendMessage(WM_PROGRESS_SET, 0, 20);
    EXPECT_EQ(bar.GetText(), CString("Copying 10%"));
    bar.AddToTotal(50);
    EXPECT_EQ(bar.GetTotal(), 250);
    EXPECT_EQ(bar.GetPosition(), 0);

    bar.SendMessage(WM_PROGRESS_END, 0, 0);
    EXPECT_EQ(bar.GetText(), CString());
    const platform::testing::WindowSnapshot idle = platform::testing::SnapshotBackingImage(bar.GetHwnd());
    EXPECT_EQ(idle.At(idle.width / 2, idle.height / 2), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(idle.At(0, 0), kInk);

    bar.Begin(0, "Copying");
    EXPECT_EQ(bar.GetText(), CString()) << "no text without a total";
  });
}

TEST_F(ProgressBar, ACaptionFromTheStringTable) {
  OnPageWithBar(&main, [](FProgressBar& bar, HWND) {
    bar.SendMessage(WM_PROGRESS_BEGIN, 9600, 3);
    bar.SendMessage(WM_PROGRESS_STEP, 0, 1);
    EXPECT_EQ(bar.GetText(), CString("work 33%"));
  });
}

TEST_F(ProgressBar, WithoutADialogNothingIsMade) {
  FProgressBar bar(FProgressBar::kNoColour, FProgressBar::kNoColour);
  EXPECT_EQ(bar.Create(nullptr, kPlaceholder, 0, 0), 0);
  EXPECT_EQ(app.GetLogicErrors(), 1);
  EXPECT_FALSE(bar.IsCreated());
  EXPECT_EQ(bar.GetBarColour(), GetSysColor(COLOR_HIGHLIGHT));
}

}  // namespace
