#pragma once
// CCmdTarget: an object that takes commands (menu items, keys, tool-bar buttons) through its
// command table, and CCmdUI, the item whose state an update handler sets. A class fills its
// table in its constructor: OnCommandId(id, handler) runs the command, OnUpdateCommandUI(id,
// handler) sets the item's state before it is shown. Routing between objects is OnCmdMsg's:
// the framework classes pass on what their own table does not take.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/core/window_handle.h"

class CCmdTarget;
class CCmdUI;

// OnCmdMsg's codes: run the command, or run its update handler (extra is the CCmdUI).
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Given to OnCmdMsg to ask who would take a command without running it.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject {
 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Looks the id up in this object's table: for CN_COMMAND runs its command handler, for
  // CN_UPDATE_COMMAND_UI its update handler with the CCmdUI in extra. With handlerInfo the
  // handler is only named there, not run. TRUE when the table has one.
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

  // The application's wait cursor (CWinApp::DoWaitCursor); nothing without an application.
  void BeginWaitCursor();
  void EndWaitCursor();

 protected:
  void OnCommandId(UINT id, std::function<void()> handler);
  // One handler for the ids first to last, given the id.
  void OnCommandRange(UINT first, UINT last, std::function<void(UINT id)> handler);
  // A handler that may decline (FALSE): routing then goes on.
  void OnCommandEx(UINT id, std::function<BOOL(UINT id)> handler);
  void OnUpdateCommandUI(UINT id, std::function<void(CCmdUI*)> handler);
  void OnUpdateCommandUIRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler);

 private:
  struct Entry {
    UINT first = 0;
    UINT last = 0;
    std::function<BOOL(UINT)> command;  // a plain handler returns TRUE
    std::function<void(CCmdUI*)> update;
  };
  std::vector<Entry> commands_;
};

// One item being updated: a menu item, a tool-bar button or a status pane. The base sets the
// state of a menu item; bars derive their own.
class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;      // the item's position in its menu or bar
  HMENU m_pMenu = nullptr;  // the menu of a menu item
  void* m_pOther = nullptr;  // the bar of a button or pane
  BOOL m_bContinueRouting = FALSE;

  virtual void Enable(BOOL on = TRUE);
  // 0 unchecked, 1 checked, 2 indeterminate.
  virtual void SetCheck(int check = 1);
  // The item's whole text; for a menu item "text\tkey".
  virtual void SetText(LPCTSTR text);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Runs the update handler that target's routing finds. When none called Enable and
  // disableIfNoHandler is set, the item is enabled exactly when a command handler is found.
  // TRUE when an update handler ran.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

  // Whether an update handler called Enable (and with what), for the framework's own tests.
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bEnabled = TRUE;
};
