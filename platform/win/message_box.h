#pragma once
// Message boxes and the beep. A box is modal in a nested loop (posted messages and timers go
// on), works before any main window exists, and is always shown on the user-interface thread:
// asked on another thread, it is posted there and the asking thread gets the default answer at
// once (it never waits on the user-interface thread, which may be waiting for it).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/box_styles.h"
#include "platform/core/types.h"
#include "platform/win/window_types.h"

// The styles and answers: platform/core/box_styles.h.

namespace platform {

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = MB_OK;
  UINT helpId = 0;  // kept for the record; there is no help viewer
  DWORD askingThread = 0;

  UINT Buttons() const;  // MB_OK ... MB_RETRYCANCEL; an unknown set counts as MB_OK
  UINT Icon() const { return type & MB_ICONMASK; }
  // The result of each button in order, and the result of the default button (the first one
  // when MB_DEFBUTTONn names a button the box does not have).
  std::vector<int> Answers() const;
  int DefaultAnswer() const;
  // The result when the box is closed without a button: Cancel where the box has one, OK for
  // a box with OK alone, otherwise the default button.
  int CloseAnswer() const;
};

// Shows the box and returns the button pressed (IDOK ... IDNO); on another thread than the
// user-interface thread, posts it there and returns the default button's answer.
int ShowMessageBox(MessageBoxRequest request);

// Replaces the sound of MessageBeep (tests record it). Empty: the sound again.
void SetBeepHandler(std::function<void(UINT)> handler);

}  // namespace platform

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
BOOL MessageBeep(UINT type);
