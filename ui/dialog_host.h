#pragma once
// FDialogHost: what a dialog asks of the program's main window, which implements it (the main
// frame, shell/main_frame.h): the list its modeless dialogs register with, the area dialogs are
// centred on, and whether the program is the active one.
#include "foundation/rect.h"
#include "platform/core/types.h"

class CWnd;

class FDialogHost {
 public:
  virtual ~FDialogHost() = default;
  // Registered modeless dialogs, in registration order (not owned).
  virtual void RegisterWindow(CWnd* window) = 0;
  virtual BOOL UnregisterWindow(CWnd* window) = 0;
  // The screen rectangle on which dialogs are centred.
  virtual FRect GetDialogArea() const = 0;
  // The last WM_ACTIVATEAPP state.
  virtual BOOL IsApplicationActive() const = 0;
};

// The application's main window as the dialogs' host; none when it is another kind of window.
FDialogHost* GetDialogHost();
