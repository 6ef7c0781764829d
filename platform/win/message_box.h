#pragma once
// Message boxes and the beep. A box is modal in a nested loop (posted messages and timers go
// on), works before any main window exists, and is always shown on the user-interface thread:
// asked on another thread, it is posted there and the asking thread gets the default answer at
// once (it never waits on the user-interface thread, which may be waiting for it).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/types.h"
#include "platform/win/command_ids.h"
#include "platform/win/window_types.h"

// Buttons.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
// Icons (also the sounds of MessageBeep).
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
// Default button.
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFBUTTON4 = 0x300;
// Modality: every box is modal to the whole application here.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;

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
