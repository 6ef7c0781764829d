/*
 * Both a reflected BN_CLICKED and a call of Check or Uncheck end in OnClicked, which sends
 * WM_BUTTON_CLICKED to the group and then the parent. A member receiving it clears itself in
 * OnButtonClicked without sending anything on. disabledByCheck_ joins the two ends: set when a
 * checked button disables itself, cleared when another member's click enables it again.
 */
#include "ui/radio_button.h"

#include "messages/private_messages.h"
#include "platform/win/control_messages.h"
#include "ui/integer_list_controls.h"

BOOL FRadioButton::SubclassItem(UINT id, CWnd* parent, const FIntegerList& group, int alignment) {
  const BOOL result = QToggleButton::SubclassItem(id, parent, alignment);
  group_ = group;
  return result;
}

int FRadioButton::Check() {
  const int result = QToggleButton::Check();
  OnClicked();
  return result;
}

int FRadioButton::Uncheck() {
  const int result = QToggleButton::Uncheck();
  OnClicked();
  return result;
}

void FRadioButton::NotifyGroup() {
  CWnd* parent = m_hWnd ? GetParent() : nullptr;
  if (!parent) return;
  const auto id = static_cast<WPARAM>(GetDlgCtrlID());
  SendToEachControl(group_, parent, WM_BUTTON_CLICKED, id, 0);
  parent->SendMessage(WM_BUTTON_CLICKED, id, 0);
}

void FRadioButton::OnClicked() {
  NotifyGroup();
  if (disableWhenChecked_ && IsChecked()) {
    EnableWindow(FALSE);
    disabledByCheck_ = 1;
  }
}

LRESULT FRadioButton::OnButtonClicked(WPARAM wParam) {
  const auto id = static_cast<LONG>(wParam);
  if (id == GetDlgCtrlID() || group_.IndexOfValue(id) < 0) return 0;
  // The base version is called on purpose: this class's Uncheck would notify the group again, and
  // the members would keep answering each other.
  QToggleButton::Uncheck();
  if (disableWhenChecked_ && disabledByCheck_) {
    EnableWindow(TRUE);
    disabledByCheck_ = 0;
  }
  return 0;
}

LRESULT FRadioButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_REFLECT_BASE + WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    OnClicked();
    return TRUE;
  }
  if (message == WM_BUTTON_CLICKED) return OnButtonClicked(wParam);
  return QToggleButton::WindowProc(message, wParam, lParam);
}
