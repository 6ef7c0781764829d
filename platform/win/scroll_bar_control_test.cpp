/*
 * Drives scroll bar and trackbar windows with messages, then checks their replies and the codes
 * their parent received. Told turns the parent's recorded messages into pairs of code and position
 * and empties the record, so each check covers the steps since the last one. The scroll bar's
 * parent only records, which is why that bar stays put, while the trackbar is expected to have
 * moved by itself. Steps within a test build on the range, page and position left by earlier ones,
 * so their order matters.
 */
#include "platform/win/scroll_bar_control.h"

#include <gtest/gtest.h>

#include "platform/testing/recording_window.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/message_queue.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/system_metrics.h"
#include "platform/win/trackbar_control.h"
#include "platform/win/virtual_keys.h"

namespace {

using platform::testing::RecordingWindow;
using Codes = std::vector<std::pair<int, int>>;

class Bars : public ::testing::Test {
 protected:
  HWND Make(const char* className, DWORD style, int width, int height) {
    // For a child window the menu argument carries the control's id.
    return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, parent.hwnd(),
                          reinterpret_cast<HMENU>(100), nullptr, nullptr);
  }
  // The scroll codes the parent was told, with the position word, and from whom.
  Codes Told(UINT message, HWND from) {
    Codes out;
    for (const auto& m : parent.Messages(message, message)) {
      EXPECT_EQ(reinterpret_cast<HWND>(m.lParam), from);
      // The high word is read as signed, so a position of -1 comes back as -1 and not as 65535.
      out.emplace_back(LOWORD(m.wParam), static_cast<short>(HIWORD(m.wParam)));
    }
    parent.Clear();
    return out;
  }
  static void Click(HWND hwnd, int x, int y) {
    SendMessage(hwnd, WM_LBUTTONDOWN, 0x0001, MAKELONG(x, y));
    SendMessage(hwnd, WM_LBUTTONUP, 0, MAKELONG(x, y));
  }
  RecordingWindow parent;
};

TEST_F(Bars, AScrollBarTellsItsParentAndLeavesMovingToIt) {
  HWND bar = Make(WC_SCROLLBAR, SBS_VERT, 17, 200);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = 99;
  info.nPage = 10;
  info.nPos = 95;
  // Range 0 to 99 with a page of 10 allows at most 99 - (10 - 1) = 90, so 95 is clamped.
  EXPECT_EQ(SendMessage(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info)), 90);  // a full last page
  // The reply is the position before the change; the bar now stands at 0.
  EXPECT_EQ(SendMessage(bar, SBM_SETPOS, 0, 0), 90);
  const int arrow = GetSystemMetrics(SM_CYVSCROLL);

  // On a bar 200 pixels long, 2 falls in the up arrow and 198 in the down arrow.
  Click(bar, 8, 2);
  Click(bar, 8, 198);
  Click(bar, 8, 150);  // below the thumb
  EXPECT_EQ(Told(WM_VSCROLL, bar), (Codes{{SB_LINEUP, 0},
                                          {SB_ENDSCROLL, 0},
                                          {SB_LINEDOWN, 0},
                                          {SB_ENDSCROLL, 0},
                                          {SB_PAGEDOWN, 0},
                                          {SB_ENDSCROLL, 0}}));
  // Nobody answered the codes with SBM_SETPOS, so the position is unchanged.
  EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), 0);

  // A drag of the thumb to the far end and back a little.
  SendMessage(bar, WM_LBUTTONDOWN, 0x0001, MAKELONG(8, arrow + 2));
  // The point of the press maps back to the starting position, so no SB_THUMBTRACK is sent.
  SendMessage(bar, WM_MOUSEMOVE, 0x0001, MAKELONG(8, arrow + 2));  // not moved yet
  // 400 lies past the end of the bar; the thumb stops at the end of its track, which is position
  // 90.
  SendMessage(bar, WM_MOUSEMOVE, 0x0001, MAKELONG(8, 400));
  SCROLLINFO track;
  track.fMask = SIF_TRACKPOS | SIF_POS;
  SendMessage(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&track));
  // In mid-drag only the track position has moved; nPos waits for the parent.
  EXPECT_EQ(track.nTrackPos, 90);
  EXPECT_EQ(track.nPos, 0);
  SendMessage(bar, WM_LBUTTONUP, 0, MAKELONG(8, 400));
  EXPECT_EQ(Told(WM_VSCROLL, bar), (Codes{{SB_THUMBTRACK, 90}, {SB_THUMBPOSITION, 90}, {SB_ENDSCROLL, 0}}));

  // Keys, each ended when it comes up.
  SendMessage(bar, WM_KEYDOWN, VK_DOWN, 0);
  SendMessage(bar, WM_KEYUP, VK_DOWN, 0);
  SendMessage(bar, WM_KEYDOWN, VK_HOME, 0);
  SendMessage(bar, WM_KEYUP, VK_HOME, 0);
  EXPECT_EQ(Told(WM_VSCROLL, bar), (Codes{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_TOP, 0}, {SB_ENDSCROLL, 0}}));

  // Ranges.
  SendMessage(bar, SBM_SETPOS, 50, TRUE);
  // Replies with the position held before the range shrank.
  EXPECT_EQ(SendMessage(bar, SBM_SETRANGE, 0, 20), 50);
  int low = -1;
  int high = -1;
  SendMessage(bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 20);
  // The page of 10 set at the start still counts: 20 - (10 - 1) = 11, and 50 is pulled down to it.
  EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), 11);  // 20 less the page
}

TEST_F(Bars, AHorizontalScrollBarTellsWmHScroll) {
  HWND bar = Make(WC_SCROLLBAR, SBS_HORZ, 200, 17);
  Click(bar, 2, 8);
  // SB_LINELEFT and SB_LINEUP share the value 0, so the bar needs no separate codes for the
  // horizontal direction.
  EXPECT_EQ(Told(WM_HSCROLL, bar), (Codes{{SB_LINELEFT, 0}, {SB_ENDSCROLL, 0}}));
  EXPECT_TRUE(parent.Messages(WM_VSCROLL, WM_VSCROLL).empty());
}

TEST_F(Bars, ATrackbarMovesItselfThenTellsItsParent) {
  HWND track = Make(TRACKBAR_CLASS, TBS_AUTOTICKS, 200, 30);
  EXPECT_EQ(SendMessage(track, TBM_GETRANGEMAX, 0, 0), 100);
  EXPECT_EQ(SendMessage(track, TBM_GETPAGESIZE, 0, 0), 20);
  // The low word is the lowest position and the high word the highest.
  SendMessage(track, TBM_SETRANGE, TRUE, MAKELONG(0, 10));
  SendMessage(track, TBM_SETPOS, TRUE, 15);
  // 15 is above the new range and is held at 10.
  EXPECT_EQ(SendMessage(track, TBM_GETPOS, 0, 0), 10);
  SendMessage(track, TBM_SETPOS, TRUE, 0);
  // The reply is the page size being replaced, still 20 although the range is now only 0 to 10.
  EXPECT_EQ(SendMessage(track, TBM_SETPAGESIZE, 0, 3), 20);
  EXPECT_TRUE(Told(WM_HSCROLL, track).empty());  // positions set by code are not told

  SendMessage(track, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessage(track, WM_KEYDOWN, VK_NEXT, 0);
  SendMessage(track, WM_KEYUP, VK_NEXT, 0);
  // One step right and one page of 3 from 0: 0 + 1 + 3 = 4.
  EXPECT_EQ(SendMessage(track, TBM_GETPOS, 0, 0), 4);
  SendMessage(track, WM_KEYDOWN, VK_END, 0);
  SendMessage(track, WM_KEYDOWN, VK_LEFT, 0);
  SendMessage(track, WM_KEYUP, VK_LEFT, 0);
  // End goes to 10 and one step left gives 9.
  EXPECT_EQ(SendMessage(track, TBM_GETPOS, 0, 0), 9);
  // In each half two keys go down and only the second comes up, so one TB_ENDTRACK closes both
  // codes.
  EXPECT_EQ(
      Told(WM_HSCROLL, track),
      (Codes{{TB_LINEDOWN, 0}, {TB_PAGEDOWN, 0}, {TB_ENDTRACK, 0}, {TB_BOTTOM, 0}, {TB_LINEUP, 0}, {TB_ENDTRACK, 0}}));

  // The thumb runs the length of the channel.
  RECT channel;
  RECT thumb;
  SendMessage(track, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  SendMessage(track, TBM_SETPOS, TRUE, 0);
  SendMessage(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  EXPECT_EQ(thumb.left, channel.left);
  SendMessage(track, TBM_SETPOS, TRUE, 10);
  SendMessage(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  EXPECT_EQ(thumb.right, channel.right);

  // A drag from the end back to the start, a page click, and their ends.
  int y = (thumb.top + thumb.bottom) / 2;
  // The rectangle was read at position 10, so its middle is where the thumb can be taken.
  SendMessage(track, WM_LBUTTONDOWN, 0x0001, MAKELONG((thumb.left + thumb.right) / 2, y));
  SendMessage(track, WM_MOUSEMOVE, 0x0001, MAKELONG(0, y));
  SendMessage(track, WM_LBUTTONUP, 0, MAKELONG(0, y));
  EXPECT_EQ(SendMessage(track, TBM_GETPOS, 0, 0), 0);
  // The thumb now stands at 0, so a point just inside the channel's right end lies beyond it and
  // moves one page of 3.
  Click(track, channel.right - 2, y);
  EXPECT_EQ(SendMessage(track, TBM_GETPOS, 0, 0), 3);
  EXPECT_EQ(Told(WM_HSCROLL, track),
            (Codes{{TB_THUMBTRACK, 0}, {TB_THUMBPOSITION, 0}, {TB_ENDTRACK, 0}, {TB_PAGEDOWN, 0}, {TB_ENDTRACK, 0}}));

  // Ticks: both ends, every second step, and one set by hand.
  SendMessage(track, TBM_SETTICFREQ, 2, 0);
  // Steps of 2 from 0 to 10 give ticks at 0, 2, 4, 6, 8 and 10.
  EXPECT_EQ(SendMessage(track, TBM_GETNUMTICS, 0, 0), 6);
  EXPECT_TRUE(SendMessage(track, TBM_SETTIC, 0, 3));
  // A tick at the end of the range is refused.
  EXPECT_FALSE(SendMessage(track, TBM_SETTIC, 0, 10));
  EXPECT_EQ(SendMessage(track, TBM_GETNUMTICS, 0, 0), 7);
  EXPECT_TRUE(SendMessage(track, TBM_SETTIC, 0, 4));
  EXPECT_EQ(SendMessage(track, TBM_GETNUMTICS, 0, 0), 7) << "a tick on a step counts once";
  // Index 0 is the tick set by hand at 3, not the one at the start of the range.
  EXPECT_EQ(SendMessage(track, TBM_GETTIC, 0, 0), 3);
  SendMessage(track, TBM_CLEARTICS, TRUE, 0);
  // Clearing takes away the ticks set by hand and leaves the six from the ends and steps.
  EXPECT_EQ(SendMessage(track, TBM_GETNUMTICS, 0, 0), 6);
  SendMessage(track, TBM_SETSEL, TRUE, MAKELONG(2, 7));
  EXPECT_EQ(SendMessage(track, TBM_GETSELSTART, 0, 0), 2);
  EXPECT_EQ(SendMessage(track, TBM_GETSELEND, 0, 0), 7);
}

}  // namespace
