#pragma once
// Window messages only the setup program uses, beside the program's own (private_messages.h).
#include "platform/core/types.h"

constexpr UINT WM_GET_TOP_DIALOG = 0x800F;       // to the main window: the page at the stack's head
constexpr UINT WM_DIALOG_IDLE = 0x801B;          // posted to a page once its modal loop is idle
constexpr UINT WM_PROGRESS_BEGIN_TEXT = 0x8047;  // wParam: the caption text (const char*); lParam: steps
constexpr UINT WM_POST_INIT = 0x801A;            // posted by a dialog to itself: work once it shows
