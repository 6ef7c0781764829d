#pragma once
// FToggleButton: a push button of the task dialog that stays down between clicks. A click that
// comes after the pressed button lost the focus only shows it down again, so that a pilot who
// went to the map and back does not release it by accident.
#include "ui/table_dialog.h"

class FToggleButton : public FTableButton {
 public:
  BOOL IsPressed() const { return pressed_; }
  void Press();
  void Release();
  // False when the click ends at the focus rule.
  BOOL PassFocusRule();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL pressed_ = FALSE;
  BOOL lostFocus_ = FALSE;
};
