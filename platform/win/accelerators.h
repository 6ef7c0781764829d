#pragma once
// Accelerator tables: keys that give commands. TranslateAccelerator turns a key-down that
// matches an entry into WM_COMMAND (HIWORD 1) sent to the window. Tables are compiled in as
// "accelerators <id>" blocks of resources/menus/*.txt, one "key <keys> <id>" line per entry
// ("Ctrl+Alt+Shift+Z", "F12", "Shift+F9"); keys that desktops take for themselves are kept.
#include "platform/win/window_types.h"

struct HACCEL__;
using HACCEL = HACCEL__*;

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt = 0;
  WORD key = 0;
  WORD cmd = 0;
};

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// Null for an unknown id.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
// The entries (all of them when buffer is null: the count).
int CopyAcceleratorTable(HACCEL table, ACCEL* buffer, int count);
// For WM_KEYDOWN and WM_SYSKEYDOWN whose key and Ctrl, Shift and Alt state (as the message was
// taken) match an entry exactly: WM_COMMAND with the entry's id and HIWORD 1 is sent to hwnd;
// TRUE, and the key message is not to be dispatched.
int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg);

namespace platform {

// "Ctrl+Alt+S" and the like as an entry's flags and virtual key; false when not understood.
bool ParseAcceleratorKeys(const char* text, BYTE* flags, WORD* key);

}  // namespace platform
