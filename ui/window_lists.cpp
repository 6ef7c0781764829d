/*
 * Searches, messages and shows windows kept as untyped list elements. Windows go in as CObject
 * pointers, and WindowOf reverses that conversion on the way out. The walks skip elements without
 * a window handle, so a list may hold windows that are not created yet or are already destroyed.
 * Page switching first picks a window, by place or by id, and then passes it to ShowOnly.
 */
#include "ui/window_lists.h"

#include "messages/private_messages.h"
#include "platform/mfc/wnd.h"
#include "platform/win/focus.h"
#include "ui/window.h"
#include "ui/window_helpers.h"

// Owning lists delete their elements as CObject, so windows go in as CObject.
void FWndList::AddWindow(CWnd* window) {
  if (window) AddTail(static_cast<CObject*>(window));
}

// The casts retrace AddWindow's path; going straight from void* to CWnd* would skip the adjustment
// between base and derived class.
CWnd* FWndList::WindowOf(void* element) { return static_cast<CWnd*>(static_cast<CObject*>(element)); }

CWnd* FWndList::FindById(int id) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CWnd* window = WindowOf(GetNext(pos));
    // The handle test matters for id 0: GetControlIdOrZero gives 0 for a missing window, which
    // would otherwise match.
    if (window && window->m_hWnd && GetControlIdOrZero(window->m_hWnd) == id) return window;
  }
  return nullptr;
}

CWnd* FWndList::FindByKind(int kind) const {
  // A window that does not handle the query answers 0 by default, so searching for 0 would match
  // an arbitrary window.
  if (kind == 0) return nullptr;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CWnd* window = WindowOf(GetNext(pos));
    if (window && window->m_hWnd &&
        static_cast<int>(::SendMessage(window->m_hWnd, WM_QUERY_WINDOW_KIND, 0, 0)) == kind)
      return window;
  }
  return nullptr;
}

void FWndList::SendToAll(UINT message, WPARAM wParam, LPARAM lParam) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CWnd* window = WindowOf(GetNext(pos));
    if (window && window->m_hWnd) ::SendMessage(window->m_hWnd, message, wParam, lParam);
  }
}

void FWndList::PostToAll(UINT message, WPARAM wParam, LPARAM lParam) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CWnd* window = WindowOf(GetNext(pos));
    if (window && window->m_hWnd) ::PostMessage(window->m_hWnd, message, wParam, lParam);
  }
}

// The others are hidden before the chosen one is shown, so two pages are not visible together. A
// null window leaves everything hidden.
void FWndList::ShowOnly(CWnd* shown, BOOL focus) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CWnd* window = WindowOf(GetNext(pos));
    if (window && window != shown && window->m_hWnd) ::ShowWindow(window->m_hWnd, SW_HIDE);
  }
  if (!shown || !shown->m_hWnd) return;
  ::ShowWindow(shown->m_hWnd, SW_SHOW);
  if (focus) ::SetFocus(shown->m_hWnd);
}

void FWndList::ShowOnlyFirst(BOOL focus) const { ShowOnly(IsEmpty() ? nullptr : WindowOf(GetHead()), focus); }

void FWndList::ShowOnlyId(int id, BOOL focus) const { ShowOnly(FindById(id), focus); }

BOOL FWndList::RemoveWindow(CWnd* window) {
  // Find compares stored pointers, so the window is converted to CObject exactly as AddWindow did.
  POSITION node = Find(static_cast<CObject*>(window));
  if (!node) return FALSE;
  RemoveAtIfSet(node);
  return TRUE;
}

void FWindowList::DeleteLast() {
  if (IsEmpty()) return;
  void* last = RemoveTail();
  // The element has left the list and is passed to ClearCurrentIf before the delete, while the
  // pointer still refers to a live object.
  ClearCurrentIf(last);
  delete static_cast<CObject*>(last);
}

int FWndCursor::GetCurrentId() const {
  CWnd* window = GetCurrentWindow();
  return window ? GetControlIdOrZero(window->m_hWnd) : 0;
}

void FWndCursor::HideCurrent() const {
  CWnd* window = GetCurrentWindow();
  if (window && window->m_hWnd) ::ShowWindow(window->m_hWnd, SW_HIDE);
}

// The temporary wrapper describes its target. Without a current window it has no target and
// describes itself, a window that was never created.
CString FWndCursor::Describe() const { return FWindow(GetCurrentWindow()).Describe(); }
