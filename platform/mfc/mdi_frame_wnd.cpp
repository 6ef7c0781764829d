/*
 * Runs the main frame and the child frames of an MDI window, with the MDI client between them as
 * the children's parent. CreateClient has to succeed before LoadFrame can make a child, since
 * children are created in the client and the activate, maximise and restore requests are sent to
 * it. The client reports a change of activation with WM_MDIACTIVATE, which the child's OnWndMsg
 * turns into OnMDIActivate to update its view and the main frame's title.
 */
#include "platform/mfc/mdi_frame_wnd.h"

#include <algorithm>

#include "platform/mfc/view.h"
#include "platform/mfc/win_app.h"
#include "platform/win/mdi_client.h"
#include "platform/win/system_metrics.h"

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
  HWND child = platform::ActiveMdiChild(m_hWndMDIClient, maximized);
  // Null also when the active window has no permanent object or one of another class, so callers
  // test the result.
  return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(child));
}

void CMDIFrameWnd::MDIActivate(CWnd* child) {
  ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(platform::SafeHwnd(child)), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* child) {
  ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(platform::SafeHwnd(child)), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* child) {
  ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(platform::SafeHwnd(child)), 0);
}

void CMDIFrameWnd::MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT) {
  m_hWndMDIClient = platform::CreateMdiClient(m_hWnd, AFX_IDW_PANE_FIRST);
  return m_hWndMDIClient != nullptr;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext*) { return CreateClient(cs); }

CDocument* CMDIFrameWnd::GetActiveDocument() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? child->GetActiveDocument() : nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? static_cast<CFrameWnd*>(child) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  // A command the active child handles ends here and does not reach the main frame.
  if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg) { return CFrameWnd::PreTranslateMessage(msg); }

BOOL CMDIFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The client, being a child window, is already gone at WM_NCDESTROY; the null handle makes
  // LoadFrame return FALSE from then on.
  if (message == WM_NCDESTROY) m_hWndMDIClient = nullptr;
  return CFrameWnd::OnWndMsg(message, wParam, lParam, result);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  // Two steps up: the child's parent is the client, and the client's parent is the main frame.
  HWND client = ::GetParent(m_hWnd);
  return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(client)));
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  auto* frame = dynamic_cast<CMDIFrameWnd*>(parent ? parent : AfxGetMainWnd());
  if (!frame || !frame->m_hWndMDIClient) return FALSE;
  m_nIDHelp = resourceId;
  // The main frame's menu and keys serve its children.
  ownsMenu_ = false;
  m_hMenuDefault = frame->m_hMenuDefault;
  CFrameWnd::SetTitle(nullptr);
  RECT area;
  ::GetClientRect(frame->m_hWndMDIClient, &area);
  int count = 0;
  childId_ = kFirstChildId;
  for (HWND c = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    ++count;
    // One past the highest id in use: ids 0xFF00 and 0xFF02 give 0xFF03, and the gap stays.
    childId_ = std::max(childId_, static_cast<UINT>(::GetDlgCtrlID(c)) + 1);
  }
  // New children cascade down from the top left corner.
  const int step = (count % 8) * ::GetSystemMetrics(SM_CYCAPTION);
  // Three quarters of the client area, moved by the step: 10 children, a 20-pixel caption and an
  // 800 by 600 area give step 40 and a rectangle from 40,40 to 640,490.
  RECT rect{step, step, step + area.right * 3 / 4, step + area.bottom * 3 / 4};
  // Created hidden whatever the style says; ActivateFrame shows it.
  return Create(nullptr, nullptr, (style | WS_CHILD) & ~WS_VISIBLE, rect, CWnd::FromHandle(frame->m_hWndMDIClient),
                nullptr, WS_EX_MDICHILD, context);
}

void CMDIChildWnd::ActivateFrame(int showCommand) {
  BOOL maximized = FALSE;
  CMDIFrameWnd* frame = GetMDIFrame();
  CMDIChildWnd* active = frame ? frame->MDIGetActive(&maximized) : nullptr;
  // With no explicit command, a child follows the active one: if that is maximised, this one is
  // shown maximised too.
  if (showCommand == -1) showCommand = (active && maximized) ? SW_SHOWMAXIMIZED : SW_SHOW;
  if (!IsWindowVisible() || showCommand != SW_SHOW) ShowWindow(showCommand);
  MDIActivate();
}

void CMDIChildWnd::MDIActivate() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIRestore(this);
}

void CMDIChildWnd::MDIDestroy() { ::SendMessage(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0); }

void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd*, CWnd*) {
  if (CView* view = GetActiveView()) view->OnActivateView(activate, activate ? view : nullptr, activate ? nullptr : view);
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameTitle(TRUE);
}

BOOL CMDIChildWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_MDIACTIVATE) {
    CWnd* activated = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
    CWnd* deactivated = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
    // The child losing activation gets this message as well as the one gaining it; lParam is the
    // gaining window, so the comparison tells which one this is.
    OnMDIActivate(reinterpret_cast<HWND>(lParam) == m_hWnd, activated, deactivated);
    *result = 0;
    return TRUE;
  }
  return CFrameWnd::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return CFrameWnd::DefWindowProc(message, wParam, lParam);
  // MDI children need this default procedure in place of the plain one, as it carries out their
  // part in maximising, sizing and activation.
  return ::DefMDIChildProc(m_hWnd, message, wParam, lParam);
}
