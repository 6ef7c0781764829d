#pragma once
// An edit element holding one letter of an allowed set ("NS", "EW"): typed (in any case) or
// cycled with the Up and Down arrows; Backspace cannot empty it.
#include "ui/compound_wnd.h"
#include "ui/edit_element.h"

class CCharacterElement : public CEditElement {
 public:
  // allowed: at least one character, in cycling order.
  CCharacterElement(const CString& allowed, int flags);

 protected:
  void OnChar(UINT character, LPARAM lParam) override;
  void OnKeyDown(UINT key, LPARAM lParam) override;

 private:
  CString allowed_;
};
