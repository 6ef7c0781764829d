/*
 * Steps through a dialog by asking Windows for the tab stop after the current one, and knows a
 * full round by the first control's id.
 */
#include "ui/dialog_cursor.h"

#include "platform/mfc/wnd.h"
#include "platform/win/dialog.h"
#include "ui/window_helpers.h"

FDialogCursor::FDialogCursor(CWnd* dialog) : dialog_(dialog) {
  HWND hwnd = dialog ? dialog->m_hWnd : nullptr;
  HWND first = hwnd ? ::GetWindow(hwnd, GW_CHILD) : nullptr;
  current_ = first ? ::GetNextDlgTabItem(hwnd, first, FALSE) : nullptr;
  firstId_ = GetControlIdOrZero(current_);
}

BOOL FDialogCursor::Next() {
  if (!dialog_ || !dialog_->m_hWnd || !current_) return FALSE;
  current_ = ::GetNextDlgTabItem(dialog_->m_hWnd, current_, FALSE);
  // After a full round current_ is already back on the first control.
  return current_ && GetControlIdOrZero(current_) != firstId_;
}

int FDialogCursor::GetCurrentId() const { return GetControlIdOrZero(current_); }
