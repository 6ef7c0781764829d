#pragma once
// FFillerButton: a caption-less button that fills the space beside icon buttons; the mouse
// never presses it.
#include "ui/button.h"

class FFillerButton : public FButton {
 public:
  // A visible child button. No report.
  BOOL Create(UINT id, CWnd* parent, const RECT& rect, int alignment);

  // Button-down and double-click are swallowed.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
