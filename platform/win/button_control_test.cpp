/*
 * Drives real button windows with mouse, keyboard and control messages and checks their state, the
 * notifications their parent records and, for some, the rendered pixels. The fixture owns the
 * parent, and its helpers create buttons, send a click and list the WM_COMMAND messages received
 * so far. Messages go straight to the button, so where the windows lie on the screen does not
 * matter. Several tests clear the parent's record between steps, as the lists compared are
 * cumulative.
 */
#include "platform/win/button_control.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/render_window.h"
#include "platform/win/painting.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/pointer.h"
#include "platform/win/message_queue.h"
#include "platform/win/owner_draw.h"
#include "platform/win/virtual_keys.h"

namespace {

using platform::testing::RecordingWindow;

// A parent window that records the notifications of its buttons.
class Buttons : public ::testing::Test {
 protected:
  // Each button is 80 by 20; the id also sets its top, so id 100 gives 1000 % 200 = 0 and id 101
  // gives 10. Buttons may overlap.
  HWND Make(DWORD style, int id = 100, const char* text = "Text") {
    return CreateWindowEx(0, WC_BUTTON, text, WS_CHILD | WS_VISIBLE | style, 0, 10 * id % 200, 80, 20, parent.hwnd(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  // One pair for each command: the button's id from the low word and the notification code from
  // the high word, in order of arrival.
  std::vector<std::pair<int, int>> Commands() {
    std::vector<std::pair<int, int>> out;
    for (const auto& m : parent.Messages(WM_COMMAND, WM_COMMAND)) out.emplace_back(LOWORD(m.wParam), HIWORD(m.wParam));
    return out;
  }
  // Presses and releases at (5, 5), inside the button, so it counts as a click.
  static void Click(HWND button) {
    SendMessage(button, WM_LBUTTONDOWN, 0x0001, MAKELONG(5, 5));
    SendMessage(button, WM_LBUTTONUP, 0, MAKELONG(5, 5));
  }
  RecordingWindow parent;
};

TEST_F(Buttons, AutomaticCheckBoxesToggleAndNotifyOncePerClick) {
  HWND check = Make(BS_AUTOCHECKBOX);
  HWND three = Make(BS_AUTO3STATE, 101);
  // After three clicks the two-state box has gone 1, 0, 1 and ends checked.
  for (int i = 0; i < 3; ++i) {
    Click(check);
    Click(three);
  }
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(three, BM_GETCHECK, 0, 0), BST_UNCHECKED);  // 1, 2, 0
  EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{100, BN_CLICKED},
                                                          {101, BN_CLICKED},
                                                          {100, BN_CLICKED},
                                                          {101, BN_CLICKED},
                                                          {100, BN_CLICKED},
                                                          {101, BN_CLICKED}}));
  // Setting the check by code says nothing to the parent.
  parent.Clear();
  SendMessage(check, BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessage(three, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(SendMessage(three, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  SendMessage(check, BM_SETCHECK, BST_INDETERMINATE, 0);  // two states only
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(Buttons, ManualButtonsNotifyWithoutChangingTheirCheck) {
  for (DWORD type : {BS_CHECKBOX, BS_3STATE, BS_RADIOBUTTON}) {
    HWND button = Make(type);
    Click(button);
    // The click is reported, but the check is left for the parent to set.
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), BST_UNCHECKED) << type;
    DestroyWindow(button);
  }
  // One notification from each of the three kinds; destroying a button adds none.
  EXPECT_EQ(Commands().size(), 3u);
  // A push button has no check.
  HWND push = Make(BS_PUSHBUTTON);
  SendMessage(push, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(Buttons, APressReleasedOutsideOrInterruptedDoesNotClick) {
  HWND push = Make(BS_PUSHBUTTON);
  SendMessage(push, WM_LBUTTONDOWN, 0x0001, MAKELONG(5, 5));
  EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  // Capture and focus are both taken on the press, not on the release.
  EXPECT_EQ(GetCapture(), push);
  EXPECT_EQ(GetFocus(), push);
  // x = 200 is beyond the width of 80: the button comes up, yet the press stays open.
  SendMessage(push, WM_MOUSEMOVE, 0x0001, MAKELONG(200, 5));
  EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  SendMessage(push, WM_LBUTTONUP, 0, MAKELONG(200, 5));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(Commands().empty());

  // Back inside before the release: a click.
  SendMessage(push, WM_LBUTTONDOWN, 0x0001, MAKELONG(5, 5));
  SendMessage(push, WM_MOUSEMOVE, 0x0001, MAKELONG(200, 5));
  // (79, 19) is the last pixel inside an 80 by 20 button, so this tests the edge of the range.
  SendMessage(push, WM_MOUSEMOVE, 0x0001, MAKELONG(79, 19));
  SendMessage(push, WM_LBUTTONUP, 0, MAKELONG(79, 19));
  EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{100, BN_CLICKED}}));

  // Space presses, its release clicks; losing the focus in between cancels.
  parent.Clear();
  SendMessage(push, WM_KEYDOWN, VK_SPACE, 0);
  SendMessage(push, WM_KEYDOWN, VK_SPACE, 0x40000000);  // auto-repeat
  SendMessage(push, WM_KEYUP, VK_SPACE, 0);
  SendMessage(push, WM_KEYDOWN, VK_SPACE, 0);
  // Moving the focus away ends the open space press, so the key-up that follows has nothing to
  // release.
  SetFocus(parent.hwnd());
  SendMessage(push, WM_KEYUP, VK_SPACE, 0);
  // Two space presses, one click: only the first was completed.
  EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{100, BN_CLICKED}}));
  EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);

  // BM_CLICK clicks an enabled button only.
  parent.Clear();
  SendMessage(push, BM_CLICK, 0, 0);
  EnableWindow(push, FALSE);
  SendMessage(push, BM_CLICK, 0, 0);
  // The second BM_CLICK reaches a disabled button and is dropped, which leaves one command.
  EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{100, BN_CLICKED}}));
}

TEST_F(Buttons, AutomaticRadioButtonsClearTheRestOfTheirGroup) {
  HWND a = Make(BS_AUTORADIOBUTTON | WS_GROUP, 1);
  HWND b = Make(BS_AUTORADIOBUTTON, 2);
  HWND manual = Make(BS_RADIOBUTTON, 3);
  HWND c = Make(BS_AUTORADIOBUTTON, 4);
  // WS_GROUP starts a new group, so the first group is ids 1 to 4.
  HWND next = Make(BS_AUTORADIOBUTTON | WS_GROUP, 5);
  // BM_SETCHECK changes just the button it is sent to; clearing the others belongs to the click.
  SendMessage(manual, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(next, BM_SETCHECK, BST_CHECKED, 0);
  Click(a);
  // Going round from c, the click clears a and b but passes over the manual button, although it is
  // in the same group.
  Click(c);
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(manual, BM_GETCHECK, 0, 0), BST_CHECKED);  // not an automatic one
  EXPECT_EQ(SendMessage(next, BM_GETCHECK, 0, 0), BST_CHECKED);    // another group
}

TEST_F(Buttons, StylesAndImages) {
  HWND push = Make(BS_PUSHBUTTON | WS_TABSTOP);
  SendMessage(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  // The group and window bits in the high word come through BM_SETSTYLE unchanged.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(push, GWL_STYLE)), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
  EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  SendMessage(push, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
  EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);

  HWND like = Make(BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_BITMAP);
  HBITMAP first = CreateBitmap(16, 16, 1, 32, nullptr);
  HBITMAP second = CreateBitmap(16, 16, 1, 32, nullptr);
  // Nothing was set before, so there is no earlier handle to give back.
  EXPECT_EQ(SendMessage(like, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(first)), 0);
  EXPECT_EQ(SendMessage(like, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(second)),
            reinterpret_cast<LRESULT>(first));
  EXPECT_EQ(SendMessage(like, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(second));
  // The image is held as a bitmap; asking for an icon finds none.
  EXPECT_EQ(SendMessage(like, BM_GETIMAGE, IMAGE_ICON, 0), 0);
  Click(like);
  EXPECT_EQ(SendMessage(like, BM_GETCHECK, 0, 0), BST_CHECKED);
  // The button goes first, since it holds the bitmaps by handle only and the test owns them.
  DestroyWindow(like);
  DeleteObject(first);
  DeleteObject(second);
}

TEST_F(Buttons, OwnerDrawnButtonsAreToldOfEachPressAndReleaseOnce) {
  struct Drawn {
    UINT action;
    UINT state;
  };
  std::vector<Drawn> drawn;
  RECT lastRect{};
  bool hadDc = true;
  // The handler is in place before the button exists, so requests made during creation are
  // answered as well.
  parent.SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_DRAWITEM) {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      EXPECT_EQ(item->CtlType, ODT_BUTTON);
      EXPECT_EQ(item->CtlID, 100u);
      drawn.push_back({item->itemAction, item->itemState & (ODS_SELECTED | ODS_FOCUS | ODS_DISABLED)});
      lastRect = item->rcItem;
      // Stays true only if each request came with a context that reports a width.
      hadDc = hadDc && GetDeviceCaps(item->hDC, HORZRES) > 0;
      return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  HWND button = Make(BS_OWNERDRAW);
  SetFocus(button);
  // Drops the requests made by creation and by gaining the focus; counting starts with the press.
  drawn.clear();
  SendMessage(button, WM_LBUTTONDOWN, 0x0001, MAKELONG(5, 5));
  SendMessage(button, WM_LBUTTONUP, 0, MAKELONG(5, 5));
  SendMessage(button, WM_KEYDOWN, VK_SPACE, 0);
  SendMessage(button, WM_KEYUP, VK_SPACE, 0);
  SetFocus(parent.hwnd());
  // Mouse down, mouse up, space down, space up and the loss of focus make one request each. With
  // no press open at the end, losing the focus adds no ODA_SELECT.
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[0].action, ODA_SELECT);
  EXPECT_EQ(drawn[0].state, ODS_SELECTED | ODS_FOCUS);
  EXPECT_EQ(drawn[1].action, ODA_SELECT);
  EXPECT_EQ(drawn[1].state, static_cast<UINT>(ODS_FOCUS));
  EXPECT_EQ(drawn[2].state, ODS_SELECTED | ODS_FOCUS);
  EXPECT_EQ(drawn[3].state, static_cast<UINT>(ODS_FOCUS));
  EXPECT_EQ(drawn[4].action, ODA_FOCUS);
  EXPECT_EQ(drawn[4].state, 0u);
  // The item's rectangle is the whole client area, 80 by 20, not just a changed part.
  EXPECT_EQ(lastRect.right, 80);
  EXPECT_EQ(lastRect.bottom, 20);
  EXPECT_TRUE(hadDc);
  EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{100, BN_CLICKED}, {100, BN_CLICKED}}));
}

TEST_F(Buttons, EveryPaintOfAnOwnerDrawnButtonAsksForTheWholeFace) {
  int entire = 0;
  parent.SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_DRAWITEM) {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (item->itemAction == ODA_DRAWENTIRE) {
        ++entire;
        // What the owner draws now is what shows.
        RECT r = item->rcItem;
        // Odd requests paint black and even ones white, so the colour shown tells which request it
        // came from.
        FillRect(item->hDC, &r, static_cast<HBRUSH>(GetStockObject(entire % 2 ? BLACK_BRUSH : WHITE_BRUSH)));
      }
      return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  HWND button = Make(BS_OWNERDRAW);
  const QImage first = platform::testing::RenderWindow(button);
  // Rendering once asks the owner exactly once; a repaint asked for from within the paint would
  // show up here.
  EXPECT_EQ(entire, 1);
  EXPECT_EQ(first.pixelColor(40, 10), QColor(Qt::black));
  RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const QImage second = platform::testing::RenderWindow(button);
  // The forced redraw and the rendering may each paint, so the number is open; the colour must
  // still match the latest request.
  EXPECT_GE(entire, 2);
  EXPECT_EQ(second.pixelColor(40, 10), entire % 2 ? QColor(Qt::black) : QColor(Qt::white));
}

// A disabled button's text is grey, whatever colour its owner gives enabled text.
TEST_F(Buttons, ADisabledButtonShowsItsTextGreyed) {
  for (DWORD style : {DWORD{BS_PUSHBUTTON}, DWORD{BS_AUTOCHECKBOX}}) {
    HWND button = Make(style, 100, "WWWWWWWW");
    // Gives the lowest sum of red, green and blue over all pixels, from 0 for black to 765 for
    // white; the text is expected to supply it.
    const auto darkest = [&] {
      const QImage shot = platform::testing::RenderWindow(button);
      int least = 255 * 3;
      for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
          const QColor c = shot.pixelColor(x, y);
          least = std::min(least, c.red() + c.green() + c.blue());
        }
      return least;
    };
    const int enabled = darkest();
    EnableWindow(button, FALSE);
    const int disabled = darkest();
    // The darkest enabled pixel must average below 60 per channel, a sum under 180.
    EXPECT_LT(enabled, 3 * 60) << style;
    // Disabled, it must be lighter by more than 40 per channel on average, 120 in the sum, so a
    // slight difference in smoothing does not pass as grey.
    EXPECT_GT(disabled, enabled + 3 * 40) << style;
    DestroyWindow(button);
  }
}

}  // namespace
