/*
 * Fills a dialog's tab strip from a list and passes the question of who owns the tabs up to the
 * parent window. Setting up stops at the first step that fails, and a failure after attaching
 * leaves the control attached.
 */
#include "ui/tab_control.h"

#include "foundation/item_list.h"
#include "messages/private_messages.h"

int FTabControl::SubclassItemWithPages(UINT id, CWnd* dialog, const FItemList& items) {
  if (!SubclassDlgItem(id, dialog)) return 0;
  if (!DeleteAllItems()) return 0;
  RECT client;
  dialog->GetClientRect(&client);
  SetWindowPos(nullptr, client.left, client.top, client.right - client.left, client.bottom - client.top,
               SWP_NOZORDER | SWP_NOREDRAW);
  for (int i = 0; i < static_cast<int>(items.GetCount()); ++i) {
    const FItem* item = items.GetItemAt(i);
    if (InsertItem(TCIF_TEXT | TCIF_PARAM, i, item->GetNameRef().GetString(), 0, item->GetId()) < 0) return 0;
  }
  // With no items there is no tab 0 to select, so an empty list ends as a failure here.
  return SetCurSel(0) >= 0 ? 1 : 0;
}

LRESULT FTabControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GET_TAB_OWNER) {
    HWND parent = ::GetParent(m_hWnd);
    return parent ? ::SendMessage(parent, WM_GET_TAB_OWNER, wParam, lParam) : 0;
  }
  return CTabCtrl::WindowProc(message, wParam, lParam);
}
