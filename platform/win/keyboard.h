#pragma once
// The keyboard: Windows virtual keys and key messages from Qt's key events, and the key state
// that GetKeyState reports. The state follows the messages as the thread takes them from its
// queue, so a handler of a key or pointer message sees the keys and buttons as they were when
// that input happened.
#include "platform/win/virtual_keys.h"
#include "platform/win/window_types.h"

class QKeyEvent;

// Negative (high bit set) while the key or button is down; the low bit is the toggle state
// (Caps Lock and the like).
SHORT GetKeyState(int virtualKey);
// The state now, whatever the queue holds: Qt's modifiers and buttons.
SHORT GetAsyncKeyState(int virtualKey);

namespace platform {

// The virtual key of a Qt key (Qt::Key values); keypad: the key is on the number pad. 0 for a
// key without one. Shifted punctuation gives its key's code ('!' is '1').
WPARAM VirtualKeyOf(int qtKey, bool keypad);
// The character a key gives as WM_CHAR: control characters for Backspace, Tab, Enter, Escape
// and Ctrl with a letter; else the event's text; 0 for none (Delete, arrows ...).
DWORD CharacterOf(const QKeyEvent& event, WPARAM virtualKey);

// The key message of a Qt key event for hwnd: WM_KEYDOWN, WM_KEYUP, or WM_SYSKEYDOWN and
// WM_SYSKEYUP with Alt (and for F10), lParam with the repeat count, scan code, extended,
// context, previous-state and transition bits; false when the key has no virtual key and no
// character.
bool KeyMessageOf(const QKeyEvent& event, HWND hwnd, MSG* msg);

// Input state carried by the layer's input messages (MSG::inputState).
constexpr DWORD kInputStateValid = 0x80000000;
constexpr DWORD kInputAlt = 0x00000020;  // besides the MK_ bits

}  // namespace platform

namespace platform::detail {

// Called when a message is taken from the queue: the key state follows input messages.
void NoteInputTaken(const MSG& msg);
// For tests: a key or button held down or let go, and all of them let go.
void SetKeyDown(int virtualKey, bool down);
void ResetKeyStates();

}  // namespace platform::detail
