#pragma once
// The clipboard over Qt's: text (CF_TEXT, UTF-8 as every text of the system) and bitmaps
// (CF_BITMAP). As on Windows one window at a time holds it open; data put on it belongs to it
// (handles given to SetClipboardData are freed by the clipboard), and handles it gives out stay
// valid until it is emptied or closed. Used on the user-interface thread only.
#include "platform/sys/global_memory.h"
#include "platform/win/window_types.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;

// FALSE while another window holds it open (or off the user-interface thread); hwnd may be null.
BOOL OpenClipboard(HWND hwnd);
BOOL CloseClipboard();
// Clears it; the window that opened it becomes its owner. FALSE unless this thread opened it.
BOOL EmptyClipboard();
// data: a global memory block holding text up to its zero (CF_TEXT) or a bitmap handle
// (CF_BITMAP); null when the clipboard is not open, the format is not known or data is null.
HANDLE SetClipboardData(UINT format, HANDLE data);
// Null when the clipboard is not open or holds nothing of the format.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

namespace platform::detail {

// Closes and empties the clipboard (the harness starts each test so).
void ResetClipboard();

}  // namespace platform::detail
