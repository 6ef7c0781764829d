/*
 * Operates dialog items by sending messages to their windows and reads back their state, so each
 * call has taken effect when it returns.
 */
#pragma once
// Helpers of the option dialog tests: the person's clicks and choices, and what the items show.
#include "platform/core/cstring.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

inline void Click(HWND dialog, int id) { SendMessage(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
inline void Choose(HWND dialog, int id, int index) {
  HWND combo = GetDlgItem(dialog, id);
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL does not notify the parent, so the selection change is reported to the dialog by
  // hand.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}
inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }
inline bool Ticked(HWND dialog, int id) {
  return SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
inline CString ItemText(HWND dialog, int id) {
  // Longer texts are cut to 63 characters.
  char text[64] = {};
  GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
  return text;
}
