/*
 * Turns Qt key events into Windows key messages and keeps a table of the keys held down.
 * KeyMessageOf finds the virtual key and character of an event, packs lParam and stores a snapshot
 * of the modifiers and mouse buttons in the message. The table is not touched at that point:
 * NoteInputTaken applies the snapshot and the key once the message is taken from the queue, and
 * GetKeyState reads the result. GetAsyncKeyState asks Qt for modifiers and buttons and falls back
 * on the table for other keys.
 */
#include "platform/win/keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <array>

#include "platform/core/clock.h"
#include "platform/win/pointer.h"
#include "platform/win/window_messages.h"

namespace platform {

namespace {

struct KeyStates {
  std::array<BYTE, 256> keys{};  // 0x80 down, 0x01 toggled
};
// One table per thread: a message taken by one thread leaves the key state seen by the others
// unchanged.
thread_local KeyStates key_states;

// The toggle bit flips only on the change from up to down, so auto-repeat leaves it alone.
// Pressing and releasing a key twice takes its byte through 0x81, 0x01, 0x80 and 0x00. Codes
// outside 1 to 255 are ignored.
void SetDown(int vk, bool down) {
  if (vk <= 0 || vk > 255) return;
  BYTE& k = key_states.keys[static_cast<std::size_t>(vk)];
  if (down && !(k & 0x80)) k ^= 0x01;
  k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
}

// Scan codes of the PC keyboard, by virtual key.
BYTE ScanCodeOf(WPARAM vk) {
  // Built once, on first use; a key not listed keeps scan code 0. Neighbours in a row have
  // consecutive codes, so '1' is 0x02 and '0', the last of its row, is 0x0B.
  static const std::array<BYTE, 256> table = [] {
    std::array<BYTE, 256> t{};
    const char* row1 = "1234567890";
    for (int i = 0; i < 10; ++i) t[static_cast<std::size_t>(row1[i])] = static_cast<BYTE>(0x02 + i);
    const char* row2 = "QWERTYUIOP";
    for (int i = 0; i < 10; ++i) t[static_cast<std::size_t>(row2[i])] = static_cast<BYTE>(0x10 + i);
    const char* row3 = "ASDFGHJKL";
    for (int i = 0; i < 9; ++i) t[static_cast<std::size_t>(row3[i])] = static_cast<BYTE>(0x1E + i);
    const char* row4 = "ZXCVBNM";
    for (int i = 0; i < 7; ++i) t[static_cast<std::size_t>(row4[i])] = static_cast<BYTE>(0x2C + i);
    for (int i = 0; i < 10; ++i) t[VK_F1 + i] = static_cast<BYTE>(0x3B + i);
    t[VK_F11] = 0x57;
    t[VK_F12] = 0x58;
    t[VK_ESCAPE] = 0x01;
    t[VK_OEM_MINUS] = 0x0C;
    t[VK_OEM_PLUS] = 0x0D;
    t[VK_BACK] = 0x0E;
    t[VK_TAB] = 0x0F;
    t[VK_OEM_4] = 0x1A;
    t[VK_OEM_6] = 0x1B;
    t[VK_RETURN] = 0x1C;
    t[VK_CONTROL] = 0x1D;
    t[VK_OEM_1] = 0x27;
    t[VK_OEM_7] = 0x28;
    t[VK_OEM_3] = 0x29;
    t[VK_SHIFT] = 0x2A;
    t[VK_OEM_5] = 0x2B;
    t[VK_OEM_COMMA] = 0x33;
    t[VK_OEM_PERIOD] = 0x34;
    t[VK_OEM_2] = 0x35;
    t[VK_MULTIPLY] = 0x37;
    t[VK_MENU] = 0x38;
    t[VK_SPACE] = 0x39;
    t[VK_CAPITAL] = 0x3A;
    t[VK_NUMLOCK] = 0x45;
    t[VK_SCROLL] = 0x46;
    // A cursor key and the number pad key paired with it share one scan code; the extended bit in
    // lParam tells them apart.
    t[VK_HOME] = t[VK_NUMPAD7] = 0x47;
    t[VK_UP] = t[VK_NUMPAD8] = 0x48;
    t[VK_PRIOR] = t[VK_NUMPAD9] = 0x49;
    t[VK_SUBTRACT] = 0x4A;
    t[VK_LEFT] = t[VK_NUMPAD4] = 0x4B;
    t[VK_NUMPAD5] = 0x4C;
    t[VK_RIGHT] = t[VK_NUMPAD6] = 0x4D;
    t[VK_ADD] = 0x4E;
    t[VK_END] = t[VK_NUMPAD1] = 0x4F;
    t[VK_DOWN] = t[VK_NUMPAD2] = 0x50;
    t[VK_NEXT] = t[VK_NUMPAD3] = 0x51;
    t[VK_INSERT] = t[VK_NUMPAD0] = 0x52;
    t[VK_DELETE] = t[VK_DECIMAL] = 0x53;
    t[VK_OEM_102] = 0x56;
    // The same code as VK_OEM_2, again separated by the extended bit.
    t[VK_DIVIDE] = 0x35;
    t[VK_LWIN] = 0x5B;
    t[VK_RWIN] = 0x5C;
    t[VK_APPS] = 0x5D;
    return t;
  }();
  return vk < 256 ? table[vk] : 0;
}

// Keys reached through the extended prefix on a PC keyboard: the grey cursor block and friends.
bool IsExtended(WPARAM vk, bool keypad) {
  switch (vk) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // With Num Lock off the number pad gives these same keys, and there they are not extended.
      return !keypad;
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_SNAPSHOT:
      return true;
    // The reverse of the cursor keys: the number pad's Enter is the extended one.
    case VK_RETURN:
      return keypad;
  }
  return false;
}

// Gives 0 for a key not listed here, such as Home from the number pad with Num Lock off;
// VirtualKeyOf then goes on to its general table.
WPARAM KeypadKeyOf(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VK_NUMPAD0 + static_cast<WPARAM>(qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    case Qt::Key_Enter: return VK_RETURN;
  }
  return 0;
}

}  // namespace

// The number pad is tried first because the same Qt key has another code there: Key_7 gives
// VK_NUMPAD7 instead of '7', and Key_Asterisk gives VK_MULTIPLY instead of '8'.
WPARAM VirtualKeyOf(int qtKey, bool keypad) {
  if (keypad) {
    if (WPARAM vk = KeypadKeyOf(qtKey)) return vk;
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<WPARAM>('A' + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<WPARAM>('0' + (qtKey - Qt::Key_0));
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + static_cast<WPARAM>(qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Select: return VK_SELECT;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return VK_LWIN;
    case Qt::Key_Super_R: return VK_RWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    // Qt names the shifted symbol, so it is taken back to its key by the US layout.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
  }
  return 0;
}

// The four keys in the switch are settled before modifiers and text are looked at, so Ctrl with
// Enter still gives 0x0D.
DWORD CharacterOf(const QKeyEvent& event, WPARAM vk) {
  Qt::KeyboardModifiers mods = event.modifiers();
  switch (vk) {
    case VK_BACK: return 0x08;
    case VK_TAB: return 0x09;
    case VK_RETURN: return 0x0D;
    case VK_ESCAPE: return 0x1B;
  }
  // Ctrl together with Alt goes on to the text, as AltGr can arrive as that pair and type a
  // character. With Ctrl alone C gives 'C' - 'A' + 1 = 3, and a key that is not a letter gives
  // nothing.
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
    return vk >= 'A' && vk <= 'Z' ? static_cast<DWORD>(vk - 'A' + 1) : 0;
  }
  QString text = event.text();
  if (text.isEmpty()) return 0;
  // Only the first code point counts; toUcs4 joins a surrogate pair into one. Control codes and
  // 0x7F are dropped, so a Delete whose text is 0x7F makes no character.
  char32_t c = text.toUcs4().value(0);
  return c < 0x20 || c == 0x7F ? 0 : static_cast<DWORD>(c);
}

// A key without a virtual key still makes a message if it types something: é goes out with wParam
// 0 and its code point in charCode. When the result is false, msg has not been written.
bool KeyMessageOf(const QKeyEvent& event, HWND hwnd, MSG* msg) {
  bool down = event.type() == QEvent::KeyPress;
  bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
  WPARAM vk = VirtualKeyOf(event.key(), keypad);
  DWORD character = down ? CharacterOf(event, vk) : 0;
  if (!vk && !character) return false;
  bool alt = (event.modifiers() & Qt::AltModifier) != 0;
  // The release of Alt is a system key-up even if the event no longer carries the Alt modifier.
  bool system = alt || vk == VK_F10 || (vk == VK_MENU && !down);
  // repeat count 1, scan code, extended, context (Alt), previous state, transition
  DWORD flags = 1 | (static_cast<DWORD>(ScanCodeOf(vk)) << 16);
  // For A the flags start as 0x001E0001 (scan code 0x1E, count 1); a plain release adds bits 30
  // and 31, giving 0xC01E0001.
  if (IsExtended(vk, keypad)) flags |= 1u << 24;
  if (alt) flags |= 1u << 29;
  if (!down || event.isAutoRepeat()) flags |= 1u << 30;
  if (!down) flags |= 1u << 31;
  *msg = MSG();
  msg->hwnd = hwnd;
  msg->message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  msg->wParam = vk;
  msg->lParam = static_cast<LPARAM>(flags);
  msg->time = GetTickCount();
  msg->charCode = character;
  // The state is recorded now because the message may wait in the queue while keys and buttons
  // change.
  DWORD state = kInputStateValid;
  if (event.modifiers() & Qt::ShiftModifier) state |= MK_SHIFT;
  if (event.modifiers() & Qt::ControlModifier) state |= MK_CONTROL;
  if (alt) state |= kInputAlt;
  // A QKeyEvent has no mouse buttons of its own, so they come from the application.
  Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  if (buttons & Qt::LeftButton) state |= MK_LBUTTON;
  if (buttons & Qt::RightButton) state |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) state |= MK_MBUTTON;
  msg->inputState = state;
  return true;
}

namespace detail {

void NoteInputTaken(const MSG& msg) {
  // Without this flag the message has no snapshot, and reading its zero bits would release every
  // modifier and button.
  if (!(msg.inputState & kInputStateValid)) return;
  DWORD s = msg.inputState;
  SetDown(VK_SHIFT, s & MK_SHIFT);
  SetDown(VK_CONTROL, s & MK_CONTROL);
  SetDown(VK_MENU, s & kInputAlt);
  SetDown(VK_LBUTTON, s & MK_LBUTTON);
  SetDown(VK_RBUTTON, s & MK_RBUTTON);
  SetDown(VK_MBUTTON, s & MK_MBUTTON);
  // The key itself is applied after the snapshot, so for Shift, Control or Alt the message's own
  // down or up has the last word.
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      SetDown(static_cast<int>(msg.wParam), true);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      SetDown(static_cast<int>(msg.wParam), false);
      break;
  }
}

void SetKeyDown(int virtualKey, bool down) { SetDown(virtualKey, down); }

// Clears the toggle bits too, and only for the calling thread.
void ResetKeyStates() { key_states.keys.fill(0); }

}  // namespace detail

}  // namespace platform

SHORT GetKeyState(int virtualKey) {
  if (virtualKey <= 0 || virtualKey > 255) return 0;
  BYTE k = platform::key_states.keys[static_cast<std::size_t>(virtualKey)];
  // 0xFF80 makes the SHORT negative: a byte of 0x81 gives 0xFF81, which is -127, while 0x01 gives
  // 1.
  return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey) {
  if (!QGuiApplication::instance()) return 0;
  Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  bool down = false;
  switch (virtualKey) {
    case VK_SHIFT: down = mods & Qt::ShiftModifier; break;
    case VK_CONTROL: down = mods & Qt::ControlModifier; break;
    case VK_MENU: down = mods & Qt::AltModifier; break;
    case VK_LBUTTON: down = buttons & Qt::LeftButton; break;
    case VK_RBUTTON: down = buttons & Qt::RightButton; break;
    case VK_MBUTTON: down = buttons & Qt::MiddleButton; break;
    // Only the high bit is kept, so the toggle state does not show in the result.
    default: return GetKeyState(virtualKey) & static_cast<SHORT>(0x8000);
  }
  return down ? static_cast<SHORT>(0x8000) : 0;
}
