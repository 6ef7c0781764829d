#include "ui/dialog_cursor.h"

#include "foundation/window_helpers.h"
#include "platform/mfc/wnd.h"
#include "platform/win/dialog.h"

FDialogCursor::FDialogCursor(CWnd* dialog) : Dialog(dialog) {
  HWND hwnd = dialog ? dialog->m_hWnd : nullptr;
  HWND first = hwnd ? ::GetWindow(hwnd, GW_CHILD) : nullptr;
  Current = first ? ::GetNextDlgTabItem(hwnd, first, FALSE) : nullptr;
  FirstId = GetControlIdOrZero(Current);
}

BOOL FDialogCursor::Next() {
  if (!Dialog || !Dialog->m_hWnd || !Current) return FALSE;
  Current = ::GetNextDlgTabItem(Dialog->m_hWnd, Current, FALSE);
  return Current && GetControlIdOrZero(Current) != FirstId;
}

int FDialogCursor::GetCurrentId() const { return GetControlIdOrZero(Current); }
