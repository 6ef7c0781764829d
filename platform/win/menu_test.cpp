/*
 * Tests menus, accelerator tables and the on-screen menu bar through the Win32-style calls a
 * program would make. The tests load menu and accelerator table 257 and check ids, texts and
 * states against literal values, so a change to those resources has to be matched here.
 * RecordCommand keeps the last WM_COMMAND in the window's user data, while MenuOwner logs messages
 * in the list behind Received, which the bar test clears between steps. Key states are not tied to
 * a window, so the accelerator test resets them.
 */
#include "platform/win/menu.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "platform/win/accelerators.h"
#include "platform/win/dialog.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_queue.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"

namespace {

std::string TopText(HMENU menu, int position) {
  char text[64] = {};
  GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

TEST(Menu, MainMenuResourceHoldsItsPopupsAndCommandsByText) {
  HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(257));
  ASSERT_NE(menu, nullptr);
  const char* tops[] = {"&File", "&View", "&Waypoint", "&Task", "&Chart", "&Logbook", "&Options", "&Window", "&Help"};
  ASSERT_EQ(GetMenuItemCount(menu), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(TopText(menu, i), tops[i]);
    EXPECT_EQ(GetMenuItemID(menu, i), static_cast<UINT>(-1));  // popups have no command
    EXPECT_NE(GetSubMenu(menu, i), nullptr);
  }
  // Commands are found in nested popups too; the key part follows a tab.
  EXPECT_EQ(platform::MenuItemText(menu, 32835), "&Pause\tCtrl+S");
  EXPECT_EQ(platform::MenuItemText(menu, 40067), "Flight &Summary");
  EXPECT_EQ(platform::MenuItemText(menu, 57665), "E&xit");
  // Existence is what counts here: (UINT)-1 stands for an unknown id, while 0 would be a plain
  // enabled item.
  for (UINT id : {32866u, 40116u, 40050u, 40056u, 59392u, 59393u, 57616u, 57666u, 32880u, 40013u})
    EXPECT_NE(GetMenuState(menu, id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;
  DestroyMenu(menu);
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(258)), nullptr);
}

TEST(Menu, DeleteByCommandSearchesEveryPopupAndStatesChange) {
  HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(257));
  HMENU chart = GetSubMenu(menu, 4);
  // The commands deleted below sit two levels down, in the popup at position 4 of Chart; the count
  // is taken first so that the drop by two can be checked.
  const int before = GetMenuItemCount(GetSubMenu(chart, 4));
  EXPECT_TRUE(DeleteMenu(menu, 40050, MF_BYCOMMAND));
  EXPECT_TRUE(DeleteMenu(menu, 40056, MF_BYCOMMAND));
  EXPECT_FALSE(DeleteMenu(menu, 40056, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(chart, 4)), before - 2);

  // Both calls return the state before the change: 0 for an item that was enabled and unchecked,
  // which differs from the -1 of a missing id.
  EXPECT_EQ(EnableMenuItem(menu, 32835, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(MF_ENABLED));
  EXPECT_EQ(CheckMenuItem(menu, 32835, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  // Greying and checking touch separate bits, so the second call keeps the first one's result:
  // 0x0001 and 0x0008 give 0x0009.
  EXPECT_EQ(GetMenuState(menu, 32835, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), MF_GRAYED | MF_CHECKED);
  EXPECT_EQ(EnableMenuItem(menu, 99999, MF_BYCOMMAND), static_cast<UINT>(-1));

  HWND frame = CreateWindowEx(0, "Static", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                              nullptr);
  EXPECT_TRUE(SetMenu(frame, menu));
  EXPECT_EQ(GetMenu(frame), menu);
  EXPECT_TRUE(DrawMenuBar(frame));
  EXPECT_EQ(platform::MenuBarDrawCount(frame), 1);
  // A greyed item cannot be chosen.
  EXPECT_FALSE(platform::ChooseMenuItem(frame, 32835));
  // The window does not own its menu, so the menu is destroyed separately, after it.
  DestroyWindow(frame);
  DestroyMenu(menu);
}

TEST(Accelerators, TableHoldsTheThirtyFiveKeysAsGiven) {
  HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(257));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 35);
  struct Case {
    const char* keys;
    WORD command;
  };
  // Keys that desktops take for themselves stay as given.
  const Case cases[] = {{"Ctrl+S", 32835},          {"Ctrl+Alt+T", 32830}, {"Ctrl+Alt+L", 40087},
                        {"Alt+F10", 40090},         {"Ctrl+Shift+F12", 40077}, {"Ctrl+Alt+Shift+Z", 32862},
                        {"F1", 57670},              {"Shift+F9", 40071}};
  ACCEL entries[40];
  const int count = CopyAcceleratorTable(table, entries, 40);
  for (const Case& c : cases) {
    BYTE flags = 0;
    WORD key = 0;
    ASSERT_TRUE(platform::ParseAcceleratorKeys(c.keys, &flags, &key)) << c.keys;
    bool found = false;
    // Flags, key and command must match in one entry; a right key with another command does not
    // count.
    for (int i = 0; i < count; ++i) found |= entries[i].fVirt == flags && entries[i].key == key && entries[i].cmd == c.command;
    EXPECT_TRUE(found) << c.keys;
  }
  BYTE flags = 0;
  WORD key = 0;
  EXPECT_FALSE(platform::ParseAcceleratorKeys("Hyper+Q", &flags, &key));
  DestroyAcceleratorTable(table);
}

LRESULT RecordCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Keeps the whole wParam, so the test can check the high word as well as the id.
  if (message == WM_COMMAND) SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(Accelerators, TranslatesOnlyKeysWithExactlyTheirModifiers) {
  WNDCLASS c;
  c.lpfnWndProc = RecordCommand;
  c.lpszClassName = "AcceleratorTarget";
  RegisterClass(&c);
  HWND hwnd = CreateWindowEx(0, "AcceleratorTarget", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
  HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(257));
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = WM_KEYDOWN;
  msg.wParam = 'S';
  EXPECT_EQ(TranslateAccelerator(hwnd, table, &msg), 0);  // S alone
  // Set directly, since the message carries just the key and the translation takes the modifiers
  // from the key states.
  platform::detail::SetKeyDown(static_cast<int>(VK_CONTROL), true);
  EXPECT_EQ(TranslateAccelerator(hwnd, table, &msg), 1);
  // The high word 1 marks a command from an accelerator: 32835 + 65536 = 98371. It is there as
  // soon as the call returns, so the command was sent, not posted.
  EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_USERDATA), static_cast<LONG_PTR>(MAKEWPARAM(32835, 1)));
  platform::detail::SetKeyDown(static_cast<int>(VK_SHIFT), true);
  EXPECT_EQ(TranslateAccelerator(hwnd, table, &msg), 0);  // Ctrl+Shift+S is not a key of the table
  msg.message = WM_KEYUP;
  EXPECT_EQ(TranslateAccelerator(hwnd, table, &msg), 0);
  // Lets go of Ctrl and Shift, or the Alt+F10 case below would carry them too.
  platform::detail::ResetKeyStates();
  msg.message = WM_SYSKEYDOWN;
  msg.wParam = VK_F10;
  platform::detail::SetKeyDown(static_cast<int>(VK_MENU), true);
  EXPECT_EQ(TranslateAccelerator(hwnd, table, &msg), 1);
  EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_USERDATA), static_cast<LONG_PTR>(MAKEWPARAM(40090, 1)));
  platform::detail::ResetKeyStates();
  EXPECT_EQ(TranslateAccelerator(hwnd, table, &msg), 1);  // F10 alone comes as a system key
  EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_USERDATA), static_cast<LONG_PTR>(MAKEWPARAM(40029, 1)));
  DestroyAcceleratorTable(table);
  DestroyWindow(hwnd);
}

std::vector<MSG>& Received() {
  static std::vector<MSG> received;
  return received;
}

// Greys "&Pause" whenever a popup opens, as an update handler would.
LRESULT MenuOwner(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITMENUPOPUP || message == WM_COMMAND || message == WM_MENUSELECT) {
    MSG msg;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    Received().push_back(msg);
  }
  // Runs inside the send, so the menu is changed before the popup's items are read from it.
  if (message == WM_INITMENUPOPUP) EnableMenuItem(GetMenu(hwnd), 32835, MF_BYCOMMAND | MF_GRAYED);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(MenuBar, ShowsAboveTheClientAreaAndOpensPopupsThroughTheWindow) {
  WNDCLASS c;
  c.lpfnWndProc = MenuOwner;
  c.lpszClassName = "MenuOwner";
  RegisterClass(&c);
  HWND hwnd = CreateWindowEx(0, "MenuOwner", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr, nullptr,
                             nullptr);
  RECT before;
  GetClientRect(hwnd, &before);
  HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(257));
  SetMenu(hwnd, menu);
  RECT after;
  GetClientRect(hwnd, &after);
  // The client rectangle starts at 0, so bottom is its height; the bar takes its row from the
  // client area.
  EXPECT_EQ(after.bottom, before.bottom - GetSystemMetrics(SM_CYMENU));

  auto* bar = platform::WidgetOf(hwnd)->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 9);
  EXPECT_EQ(bar->actions()[1]->text().toStdString(), "&View");
  QMenu* file = bar->actions()[0]->menu();
  ASSERT_NE(file, nullptr);
  // Setting the menu may have logged messages; after this, entry 0 is the first one caused by the
  // opening.
  Received().clear();
  // Emitting the signal runs the opening code without showing a popup on screen.
  emit file->aboutToShow();
  ASSERT_FALSE(Received().empty());
  EXPECT_EQ(Received()[0].message, WM_INITMENUPOPUP);
  EXPECT_EQ(reinterpret_cast<HMENU>(Received()[0].wParam), GetSubMenu(menu, 0));
  QAction* pause = nullptr;
  QAction* open = nullptr;
  // The actions can be looked up from here on: the popup is empty until its first aboutToShow
  // fills it.
  for (QAction* a : file->actions()) {
    if (a->text() == "&Pause\tCtrl+S") pause = a;
    if (a->text() == "&Open...\tCtrl+O") open = a;
  }
  ASSERT_TRUE(pause && open);
  EXPECT_FALSE(pause->isEnabled());  // as the window set it before the popup showed
  Received().clear();
  open->trigger();
  MSG msg;
  // The command was posted, so it waits in the queue and is taken here before MenuOwner could see
  // it. Its high word is 0, where an accelerator gives 1.
  ASSERT_TRUE(PeekMessage(&msg, hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, MAKEWPARAM(32866, 0));
  emit file->aboutToHide();
  ASSERT_FALSE(Received().empty());
  EXPECT_EQ(Received().back().message, WM_MENUSELECT);
  EXPECT_EQ(HIWORD(Received().back().wParam), 0xFFFF);
  EXPECT_EQ(Received().back().lParam, 0);
  DestroyWindow(hwnd);
  DestroyMenu(menu);
}

}  // namespace
