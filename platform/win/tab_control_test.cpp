/*
 * Drives the tab control through its window messages, with a recording parent that answers
 * WM_NOTIFY. The fixture's handler notes each notification code together with the selection at
 * that moment, which shows whether the parent hears of a change before or after it happens. The
 * tests cover editing and selecting by message, clicks with and without the parent's consent, and
 * the body that lets windows beneath it be seen and hit.
 */
#include "platform/win/tab_control.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/recording_window.h"
#include "platform/testing/render_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer.h"
#include "platform/win/standard_controls.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"

namespace {

using platform::testing::RecordingWindow;

// Holds a parent of 300 by 200 and a tab control that fills it. The handler appends to codes and
// selectionSeen, so a test with several steps clears what it means to compare again.
class TabControls : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RegisterStandardControls();
    MoveWindow(parent.hwnd(), 0, 0, 300, 200, FALSE);
    parent.SetHandler([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message != WM_NOTIFY) return DefWindowProc(hwnd, message, wParam, lParam);
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      EXPECT_EQ(header->hwndFrom, tabs);
      // The control's id, given as the menu argument when it is created below.
      EXPECT_EQ(header->idFrom, 1299u);
      codes.push_back(header->code);
      // Asking the control from inside its own notification records what a parent would see at
      // that point.
      selectionSeen.push_back(static_cast<int>(SendMessage(tabs, TCM_GETCURSEL, 0, 0)));
      // Only the question can be refused; the answer to TCN_SELCHANGE stays 0.
      return header->code == TCN_SELCHANGING ? refuse : 0;
    });
    tabs = CreateWindowEx(0, WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, parent.hwnd(),
                          reinterpret_cast<HMENU>(1299), nullptr, nullptr);
  }
  LRESULT Insert(int index, const char* text, LPARAM data) {
    TCITEM item;
    item.mask = TCIF_TEXT | TCIF_PARAM;
    // TCITEM has one pszText for reading and writing, hence the cast; an insertion only reads it.
    item.pszText = const_cast<char*>(text);
    item.lParam = data;
    return SendMessage(tabs, TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
  RECT TabRect(int index) {
    // Stays all zero when the index is bad, since the control then writes nothing.
    RECT r{};
    SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }

  RecordingWindow parent;
  HWND tabs = nullptr;
  std::vector<UINT> codes;
  std::vector<int> selectionSeen;
  LRESULT refuse = 0;
};

TEST_F(TabControls, InsertsReadsSelectsAndDeletesTabs) {
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), -1);
  // Needs more than 32 bits, so storing it in an int anywhere on the way would show.
  const LPARAM wide = static_cast<LPARAM>(0x1122334455LL);
  EXPECT_EQ(Insert(0, "Fixes", 2001), 0);
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 0);  // the first tab is selected
  EXPECT_EQ(Insert(9, "Engine", wide), 1);                // past the end: last
  // Goes in before the selected tab, whose index must then move from 0 to 1.
  EXPECT_EQ(Insert(0, "Header", 2003), 0);
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 1);  // still "Fixes"
  EXPECT_EQ(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  char text[64];
  TCITEM item;
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = text;
  item.cchTextMax = 64;
  ASSERT_TRUE(SendMessage(tabs, TCM_GETITEM, 2, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(std::string(text), "Engine");
  EXPECT_EQ(item.lParam, wide);
  // Four bytes hold three characters and the NUL, so "Header" comes back as "Hea".
  item.cchTextMax = 4;
  ASSERT_TRUE(SendMessage(tabs, TCM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(std::string(text), "Hea");
  // With three tabs, 3 is the first index out of range.
  EXPECT_FALSE(SendMessage(tabs, TCM_GETITEM, 3, reinterpret_cast<LPARAM>(&item)));
  // Selecting by message tells no one.
  EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 2, 0), 1);
  // A bad index must also leave the selection alone, which the next line checks.
  EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 7, 0), -1);
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(codes.empty());
  EXPECT_TRUE(SendMessage(tabs, TCM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), -1);
}

TEST_F(TabControls, AClickOnATabAsksTheParentThenTellsItThroughWmNotify) {
  Insert(0, "Fixes", 1);
  Insert(1, "Heights", 2);
  Insert(2, "Engine", 3);
  RECT third = TabRect(2);
  // TabRect gives the control's client coordinates, the same as a mouse message carries; four
  // pixels in from the corner is clear of the neighbouring tab's raised edge.
  SendMessage(tabs, WM_LBUTTONDOWN, 1, MAKELONG(third.left + 4, third.top + 4));
  EXPECT_EQ(codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  EXPECT_EQ(selectionSeen, (std::vector<int>{0, 2}));  // asked before, told after
  // A non-zero answer keeps the tab.
  refuse = 1;
  codes.clear();
  RECT first = TabRect(0);
  SendMessage(tabs, WM_LBUTTONDOWN, 1, MAKELONG(first.left + 4, first.top + 4));
  // A refusal ends the exchange: there is the question but no TCN_SELCHANGE after it.
  EXPECT_EQ(codes, (std::vector<UINT>{TCN_SELCHANGING}));
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 2);
}

TEST_F(TabControls, TheBodyShowsTheWindowsBeneathIt) {
  Insert(0, "Fixes", 1);
  // Pages under the body, made after the tabs and so beneath them.
  HWND black = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE | 0x0004 /* SS_BLACKRECT */, 20, 60, 100, 40,
                              parent.hwnd(), nullptr, nullptr, nullptr);
  HWND list = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE, 20, 110, 100, 40, parent.hwnd(), nullptr,
                             nullptr, nullptr);
  ASSERT_TRUE(black && list);
  ShowWindow(parent.hwnd(), SW_SHOW);
  const QImage shot = platform::testing::RenderWindow(parent.hwnd());
  // The picture shows the whole widget, so client coordinates have to be shifted by the client
  // area's offset.
  const RECT client = platform::ClientAreaInWidget(parent.hwnd());
  EXPECT_EQ(shot.pixel(client.left + 70, client.top + 80), qRgb(0, 0, 0));
  // The strip is the control's own: the button face beside the tab.
  const RECT tab = TabRect(0);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(shot.pixel(client.left + tab.right + 20, client.top + tab.top + 4),
            qRgb(GetRValue(face), GetGValue(face), GetBValue(face)));
  // The pointer finds the page there, and the tabs on their strip.
  QWidget* parentWidget = platform::WidgetOf(parent.hwnd());
  // Qt's childAt respects widget masks, so this passes only if the hole in the tab control's mask
  // is there; (70, 130) is the middle of the list.
  EXPECT_EQ(parentWidget->childAt(client.left + 70, client.top + 130), platform::WidgetOf(list));
  EXPECT_EQ(parentWidget->childAt(client.left + tab.left + 4, client.top + tab.top + 4), platform::WidgetOf(tabs));
  // So does the window system's hit test: the body lets the pointer through, a tab keeps it.
  POINT onPage{70, 130}, onTab{tab.left + 4, tab.top + 4};
  ClientToScreen(parent.hwnd(), &onPage);
  ClientToScreen(tabs, &onTab);
  EXPECT_EQ(SendMessage(tabs, WM_NCHITTEST, 0, MAKELPARAM(onPage.x, onPage.y)), HTTRANSPARENT);
  EXPECT_EQ(SendMessage(tabs, WM_NCHITTEST, 0, MAKELPARAM(onTab.x, onTab.y)), HTCLIENT);
}

}  // namespace
