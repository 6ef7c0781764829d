#pragma once
// Helpers of the tests of compound value fields: the field object behind a dialog item, its
// number as shown, and keys posted to a window and served.
#include <string>

#include "platform/testing/message_pump.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_queue.h"
#include "ui/decimal_wnd.h"

inline CDecimalWnd* DecimalFieldOf(HWND dialog, int id) {
  return dynamic_cast<CDecimalWnd*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, id)));
}

inline std::string ElementText(const CEditElement& element) { return element.GetText().str(); }

// "37.1", or "45" without a fraction.
inline std::string DecimalText(HWND dialog, int id) {
  CDecimalWnd* field = DecimalFieldOf(dialog, id);
  if (!field) return "<none>";
  const std::string number = ElementText(field->GetIntegerElement());
  return field->HasFraction() ? number + "." + ElementText(field->GetFractionElement()) : number;
}

// The characters as typed into the window, after its text was selected whole.
inline void TypeInto(HWND window, const std::string& text, bool selectFirst = true) {
  if (selectFirst) SendMessage(window, EM_SETSEL, 0, -1);
  for (char c : text) PostMessage(window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
  platform::testing::ProcessPendingMessages();
}

inline void PressKey(HWND window, WPARAM key) {
  PostMessage(window, WM_KEYDOWN, key, 1);
  platform::testing::ProcessPendingMessages();
}
