/*
 * Checks the way of a key from a Qt event to the messages a window procedure receives. Events are
 * sent straight to the window's widget and wait in the message queue until the test pumps it or
 * takes them by hand, which lets the tests look at the queue, the recorded messages and the key
 * state separately.
 */
#include "platform/win/keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/testing/input_state.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"

namespace {

using platform::testing::ProcessPendingMessages;
using platform::testing::RecordedMessage;
using platform::testing::RecordingWindow;

// sendEvent delivers before it returns and does not take ownership, so the event can live on the
// stack.
void Key(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text,
         bool repeat = false) {
  QKeyEvent event(type, key, mods, text, repeat);
  QApplication::sendEvent(widget, &event);
}

// Covers both branches of the number pad flag (Key_7 with and without it), shifted punctuation,
// and a key that has no virtual key and must give 0.
TEST(Keyboard, QtKeysGiveWindowsVirtualKeys) {
  struct Case {
    int qt;
    bool keypad;
    WPARAM vk;
  };
  const Case cases[] = {
      {Qt::Key_A, false, 'A'},           {Qt::Key_Z, false, 'Z'},          {Qt::Key_7, false, '7'},
      {Qt::Key_Exclam, false, '1'},      {Qt::Key_7, true, VK_NUMPAD7},    {Qt::Key_Enter, true, VK_RETURN},
      {Qt::Key_Return, false, VK_RETURN}, {Qt::Key_F10, false, VK_F10},     {Qt::Key_PageDown, false, VK_NEXT},
      {Qt::Key_Left, false, VK_LEFT},    {Qt::Key_Comma, false, VK_OEM_COMMA}, {Qt::Key_Minus, true, VK_SUBTRACT},
      {Qt::Key_Backtab, false, VK_TAB},  {Qt::Key_Alt, false, VK_MENU},    {Qt::Key_Adiaeresis, false, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::VirtualKeyOf(c.qt, c.keypad), c.vk) << std::hex << c.qt;
}

// Seven events are queued before any is handled: A, its repeat and its release, Delete, Ctrl+C,
// Alt+F and é. They must come out in that order, with each character right behind its key-down.
TEST(Keyboard, AKeyBecomesKeyDownThenItsCharacterThenKeyUp) {
  RecordingWindow w(nullptr, 0, WS_POPUP | WS_VISIBLE);
  QWidget* widget = platform::WidgetOf(w.hwnd());
  SHORT shiftInHandler = 0;
  w.SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_KEYDOWN && wParam == 'A') shiftInHandler = GetKeyState(VK_SHIFT);
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  SetFocus(w.hwnd());
  // Drops what creating and focusing the window recorded, so only the keys are compared.
  w.Clear();
  Key(widget, QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
  Key(widget, QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A", true);
  Key(widget, QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
  Key(widget, QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, "\x7f");
  Key(widget, QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c");
  Key(widget, QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, "f");
  Key(widget, QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));

  // The key-downs wait in the queue, where a look without removing finds them.
  MSG peeked;
  EXPECT_TRUE(PeekMessage(&peeked, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
  EXPECT_EQ(peeked.wParam, static_cast<WPARAM>('A'));
  EXPECT_TRUE(PeekMessage(&peeked, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_NOREMOVE));
  EXPECT_EQ(peeked.wParam, static_cast<WPARAM>('F'));
  // Nothing may have reached the window procedure before the queue is pumped.
  EXPECT_TRUE(w.Messages(WM_KEYFIRST, WM_KEYLAST).empty());

  ProcessPendingMessages();
  std::vector<std::pair<UINT, WPARAM>> got;
  std::vector<LPARAM> flags;
  for (const RecordedMessage& m : w.Messages(WM_KEYFIRST, WM_KEYLAST)) {
    got.emplace_back(m.message, m.wParam);
    flags.push_back(m.lParam);
  }
  // Delete gives no character, Ctrl+C gives 3, and é has no virtual key, so its key-down carries 0
  // and its character arrives as the two UTF-8 bytes C3 and A9.
  std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_KEYDOWN, 'A'},      {WM_CHAR, 'A'},         {WM_KEYDOWN, 'A'},     {WM_CHAR, 'A'},
      {WM_KEYUP, 'A'},        {WM_KEYDOWN, VK_DELETE}, {WM_KEYDOWN, 'C'},     {WM_CHAR, 3},
      {WM_SYSKEYDOWN, 'F'},   {WM_SYSCHAR, 'f'},      {WM_KEYDOWN, 0},       {WM_CHAR, 0xC3},
      {WM_CHAR, 0xA9}};
  EXPECT_EQ(got, expected);
  // Stops the test here on a wrong count, as the fixed indices below would read past the end.
  ASSERT_EQ(flags.size(), expected.size());
  EXPECT_EQ(static_cast<DWORD>(flags[0]), 0x001E0001u);                          // scan code of A, repeat 1
  EXPECT_EQ(static_cast<DWORD>(flags[2]) & 0x40000000u, 0x40000000u);            // held down before
  EXPECT_EQ(static_cast<DWORD>(flags[4]) & 0xC0000000u, 0xC0000000u);            // released
  EXPECT_EQ(static_cast<DWORD>(flags[5]) & 0x01000000u, 0x01000000u);            // the grey Delete
  EXPECT_EQ(static_cast<DWORD>(flags[8]) & 0x20000000u, 0x20000000u);            // Alt held
  // Shift was down in the handler although later events without Shift were already queued: the
  // state follows the message being handled, not the newest input.
  EXPECT_LT(shiftInHandler, 0);
  EXPECT_GE(GetKeyState('A'), 0);
}

// Dispatching a key-down without translating it must give no WM_CHAR, yet taking it from the queue
// must still mark the key as down.
TEST(Keyboard, OnlyTranslateMessageMakesCharacters) {
  RecordingWindow w(nullptr, 0, WS_POPUP | WS_VISIBLE);
  SetFocus(w.hwnd());
  Key(platform::WidgetOf(w.hwnd()), QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  DispatchMessage(&msg);  // no translation
  PostMessage(w.hwnd(), WM_KEYDOWN, 'C', 0);  // a posted key-down has no character to give
  ProcessPendingMessages();
  EXPECT_TRUE(w.Messages(WM_CHAR, WM_CHAR).empty());
  // One is the B dispatched by hand, the other the posted C.
  EXPECT_EQ(w.Messages(WM_KEYDOWN, WM_KEYDOWN).size(), 2u);
  EXPECT_LT(GetKeyState('B'), 0);  // taken from the queue: down until its key-up comes

  platform::testing::SetKeyDown(VK_LBUTTON, true);
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
  platform::testing::SetKeyDown(VK_LBUTTON, false);
  // Only the high bit is compared, because a press and release can leave the toggle bit set.
  EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
}

}  // namespace
