#pragma once
// Lists of windows: the pages of a tabbed dialog and the main frame's registered windows
// (FWndList, not owned), the same owning its windows (FWndOblist), a container's children
// (FWindowList, not owned), and their cursors.
#include "foundation/void_cursor.h"
#include "foundation/void_list.h"
#include "platform/core/types.h"

class CWnd;

class FWndList : public FMFCList {
 public:
  FWndList() = default;
  void AddWindow(CWnd* window);
  // The list's own element as a window.
  static CWnd* WindowOf(void* element);
  CWnd* FindById(int id) const;
  // The first window whose answer to WM_QUERY_WINDOW_KIND equals kind; none for 0.
  CWnd* FindByKind(int kind) const;
  void SendToAll(UINT message, WPARAM wParam, LPARAM lParam) const;
  void PostToAll(UINT message, WPARAM wParam, LPARAM lParam) const;
  // Hides every window but the first, which is shown and, with focus set, focused.
  void ShowOnlyFirst(BOOL focus) const;
  // The same for the window of the id; without one, all are hidden.
  void ShowOnlyId(int id, BOOL focus) const;
  // Removes the window from the list (not deleting it); FALSE when absent.
  BOOL RemoveWindow(CWnd* window);

 private:
  void ShowOnly(CWnd* shown, BOOL focus) const;
};

class FWndOblist : public FWndList {
 public:
  FWndOblist() { SetOwnsElements(TRUE); }
};

class FWindowList : public FWndList {
 public:
  // Removes the last window and deletes it.
  void DeleteLast();
};

class FWndCursor : public FVoidCursor {
 public:
  explicit FWndCursor(FWndList* list) : FVoidCursor(list) {}
  CWnd* GetCurrentWindow() const { return FWndList::WindowOf(GetCurrent()); }
  // 0 when the cursor stands on nothing.
  int GetCurrentId() const;
  void HideCurrent() const;
  // The current window's description, as FWindow::Describe gives it.
  CString Describe() const;
};

class FWindowCursor : public FWndCursor {
 public:
  explicit FWindowCursor(FWindowList* list) : FWndCursor(list) {}
};
