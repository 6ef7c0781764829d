#pragma once
// PToggleButton: a push button held in the pressed look by the program. While it has the focus
// it takes no key but Tab, so neither Space nor Enter releases or clicks it; after the focus
// has gone the owner brings the pressed look back with RestorePressed.
#include "ui/button.h"

class PToggleButton : public FButton {
 public:
  void Press();
  void Release();
  // Releases a pressed button, presses a released one; the new pressed flag.
  DWORD Toggle();
  // Presses again when it was pressed and has lost the focus since (true); the focus-lost flag
  // is cleared in every case.
  BOOL RestorePressed();
  BOOL IsPressed() const { return pressed_ != 0; }

  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  DWORD pressed_ = 0;
  DWORD focusLost_ = 0;
};
