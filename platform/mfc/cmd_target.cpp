/*
 * Dispatches commands and item updates through a table of id ranges. The registration methods
 * append entries that hold either a command or an update handler, and OnCmdMsg tries them in that
 * order. CCmdUI::DoUpdate uses the same lookup twice: to run an item's update handler and, if that
 * left the enabling open, to ask whether a command handler exists.
 */
#include "platform/mfc/cmd_target.h"

#include "platform/mfc/win_app.h"
#include "platform/win/menu.h"

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  for (const Entry& entry : commands_) {
    if (id < entry.first || id > entry.last) continue;
    if (code == CN_COMMAND && entry.command) {
      if (handlerInfo) {
        handlerInfo->pTarget = this;
        return TRUE;
      }
      // A handler that returns FALSE declines, and the search goes on with later entries.
      if (entry.command(id)) return TRUE;
    } else if (code == CN_UPDATE_COMMAND_UI && entry.update) {
      if (handlerInfo) {
        handlerInfo->pTarget = this;
        return TRUE;
      }
      auto* ui = static_cast<CCmdUI*>(extra);
      // Cleared before each handler, so one handler's ContinueRouting does not carry over to the
      // next.
      ui->m_bContinueRouting = FALSE;
      entry.update(ui);
      if (!ui->m_bContinueRouting) return TRUE;
    }
  }
  return FALSE;
}

void CCmdTarget::OnCommandId(UINT id, std::function<void()> handler) {
  // A single id is a range of one, as both ends are inclusive. The wrapper's TRUE ends the search.
  commands_.push_back(Entry{id, id, [h = std::move(handler)](UINT) {
                              h();
                              return TRUE;
                            },
                            {}});
}

void CCmdTarget::OnCommandRange(UINT first, UINT last, std::function<void(UINT)> handler) {
  commands_.push_back(Entry{first, last, [h = std::move(handler)](UINT id) {
                              h(id);
                              return TRUE;
                            },
                            {}});
}

void CCmdTarget::OnCommandEx(UINT id, std::function<BOOL(UINT)> handler) {
  commands_.push_back(Entry{id, id, std::move(handler), {}});
}

void CCmdTarget::OnUpdateCommandUI(UINT id, std::function<void(CCmdUI*)> handler) {
  commands_.push_back(Entry{id, id, {}, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandUIRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler) {
  commands_.push_back(Entry{first, last, {}, std::move(handler)});
}

// The flags are recorded even without a menu, because DoUpdate reads m_bEnableChanged.
void CCmdUI::Enable(BOOL on) {
  m_bEnableChanged = TRUE;
  m_bEnabled = on;
  if (m_pMenu) EnableMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

void CCmdUI::SetCheck(int check) {
  // A menu item has no third state, so 2 shows as checked.
  if (m_pMenu) CheckMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(LPCTSTR text) {
  if (!m_pMenu) return;
  const UINT state = GetMenuState(m_pMenu, m_nIndex, MF_BYPOSITION);
  if (state == static_cast<UINT>(-1)) return;
  // ModifyMenu replaces the item's flags, so the greyed and checked state is read first and passed
  // back in.
  ModifyMenu(m_pMenu, m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
             m_nID, text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
  if (!target) return FALSE;
  m_bEnableChanged = FALSE;
  BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (disableIfNoHandler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info;
    // Passing info makes this a query: the table names the handler's owner without running the
    // command.
    Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return handled;
}

// Adds 1 where EndWaitCursor takes 1 away, so the calls belong in pairs.
void CCmdTarget::BeginWaitCursor() {
  if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor() {
  if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(-1);
}
