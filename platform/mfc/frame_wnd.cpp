/*
 * Registers window classes by description, creates frames with their menu and accelerators, and
 * lays out bars and pane. WM_CREATE arrives while Create is still running: OnWndMsg has
 * OnCreateClient make the view and then runs the first layout. InitialUpdateFrame later adopts the
 * pane's view as the active one, and from then on that view is asked first for each command that
 * OnCmdMsg routes. The registered classes are shared by all frames under one mutex.
 */
#include "platform/mfc/frame_wnd.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "platform/mfc/dynamic_creation.h"
#include "platform/mfc/view.h"
#include "platform/mfc/win_app.h"
#include "platform/win/accelerators.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/icons.h"
#include "platform/win/menu.h"
#include "platform/core/string_table.h"
#include "platform/win/system_metrics.h"

namespace {

// A bar counts by its own visible style: while the frame itself is still hidden (its first
// layouts, before it is shown) every child reads as hidden.
bool IsBarShown(HWND bar) {
  return bar && (static_cast<DWORD>(::GetWindowLong(bar, GWL_STYLE)) & WS_VISIBLE) != 0;
}

// What FrameworkClassOf can report; the background brush enters only the class name and the
// registration.
struct FrameworkClass {
  UINT style = 0;
  HCURSOR cursor = nullptr;
  HICON icon = nullptr;
};

struct FrameworkClasses {
  std::mutex mutex;
  std::map<std::string, FrameworkClass> classes;
};

FrameworkClasses& TheClasses() {
  static FrameworkClasses classes;
  return classes;
}

// The part of a resource string before the first '\n'.
CString TitleOf(UINT id) {
  const std::string* text = platform::LookUpString(id);
  if (!text) return CString();
  // Without a '\n' find gives npos and the whole string is the title; "Map\nDoc" gives "Map".
  return CString(text->substr(0, text->find('\n')));
}

// r is in the parent's client coordinates. Skipping an unchanged rectangle spares the child the
// size and paint messages of a needless move when a layout is repeated.
void MoveIfChanged(HWND hwnd, const RECT& r) {
  RECT now;
  GetWindowRect(hwnd, &now);
  // The RECT is converted as two points, hence the count of 2.
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<LPPOINT>(&now), 2);
  if (now.left == r.left && now.top == r.top && now.right == r.right && now.bottom == r.bottom) return;
  MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

// The enumeration's LPARAM carries the frame's DisableItemsWithoutHandler answer and goes on as
// wParam. Returning TRUE keeps the enumeration going.
BOOL SendIdleUpdate(HWND hwnd, LPARAM disableIfNoHandler) {
  SendMessage(hwnd, WM_IDLEUPDATECMDUI, static_cast<WPARAM>(disableIfNoHandler), 0);
  return TRUE;
}

BOOL SendInitialUpdate(HWND hwnd, LPARAM) {
  SendMessage(hwnd, WM_INITIALUPDATE, 0, 0);
  return TRUE;
}

}  // namespace

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  // With pointers printed as 0x and 16 digits the longest name is 4 + 8 + 3 * 19 = 69 characters,
  // so 96 holds it.
  char name[96];
  std::snprintf(name, sizeof name, "Afx:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                static_cast<void*>(background), static_cast<void*>(icon));
  FrameworkClasses& c = TheClasses();
  // Held over both the lookup and the registration, so two threads with the same description
  // cannot both register it.
  std::lock_guard lock(c.mutex);
  auto it = c.classes.find(name);
  if (it == c.classes.end()) {
    WNDCLASS wc;
    wc.style = classStyle;
    wc.lpfnWndProc = FrameworkWindowProc;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    RegisterClass(&wc);
    it = c.classes.emplace(name, FrameworkClass{classStyle, cursor, icon}).first;
  }
  // A map node keeps its key in place while others are added, and no entry is erased, so the name
  // stays valid after the lock is released.
  return it->first.c_str();
}

namespace platform {

bool FrameworkClassOf(const char* className, UINT* classStyle, HCURSOR* cursor, HICON* icon) {
  FrameworkClasses& c = TheClasses();
  std::lock_guard lock(c.mutex);
  auto it = c.classes.find(className ? className : "");
  if (it == c.classes.end()) return false;
  // Each out pointer may be null, and none is written when the name is not found.
  if (classStyle) *classStyle = it->second.style;
  if (cursor) *cursor = it->second.cursor;
  if (icon) *icon = it->second.icon;
  return true;
}

}  // namespace platform

CFrameWnd* GetParentFrameOf(const CWnd* wnd) {
  if (!wnd) return nullptr;
  for (HWND hwnd = ::GetParent(wnd->m_hWnd); hwnd; hwnd = ::GetParent(hwnd)) {
    // Plain windows in between, such as an MDI client, are stepped over; only a window with a
    // permanent CFrameWnd object ends the climb.
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hwnd))) return frame;
  }
  return nullptr;
}

CFrameWnd::CFrameWnd() {
  // The command id is also the bar's control id, so one pair of handlers finds either bar with
  // GetDlgItem.
  for (UINT bar : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
    OnCommandEx(bar, [this](UINT id) { return OnBarCheck(id); });
    OnUpdateCommandUI(bar, [this](CCmdUI* ui) { OnUpdateControlBarMenu(ui); });
  }
}

CFrameWnd::~CFrameWnd() {
  // Cleared before DestroyWindow, whose PostNcDestroy would otherwise delete this object a second
  // time.
  m_bAutoDelete = FALSE;
  if (m_hWnd) DestroyWindow();
  // ownsMenu_ covers both handles. A frame using another frame's menu and accelerators needs it
  // false, or it would destroy them under their owner.
  if (ownsMenu_ && m_hMenuDefault) DestroyMenu(m_hMenuDefault);
  if (ownsMenu_ && m_hAccelTable) DestroyAcceleratorTable(m_hAccelTable);
}

void CFrameWnd::PostNcDestroy() {
  // No member may be touched after this, and a frame with m_bAutoDelete set has to come from new.
  if (m_bAutoDelete) delete this;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  m_nIDHelp = resourceId;
  title_ = TitleOf(resourceId);
  HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(static_cast<int>(resourceId)));
  // The background is a system colour index plus one cast to a brush, a form that a window class
  // accepts in place of a real brush.
  LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, nullptr,
                                          reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1)), icon);
  // Handles set before the call are kept, so a frame can be given a menu or table instead of
  // loading its own.
  if (!m_hMenuDefault) m_hMenuDefault = LoadMenu(nullptr, MAKEINTRESOURCE(static_cast<int>(resourceId)));
  if (!m_hAccelTable) m_hAccelTable = LoadAccelerators(nullptr, MAKEINTRESOURCE(static_cast<int>(resourceId)));
  RECT rect{0, 0, 640, 480};
  return Create(className, title_, style, rect, parent, nullptr, 0, context);
}

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                       LPCTSTR menuName, DWORD exStyle, CCreateContext* context) {
  // FWS_ADDTOTITLE is no window style, so it is taken out before CreateEx and kept for
  // OnUpdateFrameTitle.
  frameStyle_ = style & FWS_ADDTOTITLE;
  style &= ~FWS_ADDTOTITLE;
  // A title already set by LoadFrame or SetTitle wins over the window name.
  if (windowName && title_.IsEmpty()) title_ = windowName;
  if (menuName && !m_hMenuDefault) m_hMenuDefault = LoadMenu(nullptr, menuName);
  if (!className)
    className = AfxRegisterWndClass(CS_DBLCLKS, nullptr,
                                    reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1)));
  // CreateEx sends WM_CREATE before it returns, and OnWndMsg falls back on creating_ when the
  // creation parameters hold no context. It is cleared right afterwards because the context
  // belongs to the caller and may be a local.
  creating_ = context;
  // For a child window the menu argument of CreateEx is its control id, so only a top-level frame
  // gets a menu, by SetMenu below.
  const bool child = (style & WS_CHILD) != 0;
  BOOL made = CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, platform::SafeHwnd(parent),
                       child ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(childId_)) : nullptr,
                       context);
  creating_ = nullptr;
  if (!made) return FALSE;
  if (!child && m_hMenuDefault) ::SetMenu(m_hWnd, m_hMenuDefault);
  return TRUE;
}

CDocument* CFrameWnd::GetActiveDocument() { return activeView_ ? activeView_->GetDocument() : nullptr; }

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
  CView* old = activeView_;
  if (old == view) return;
  // Stored before the notifications, so GetActiveView already gives the new view while the old one
  // is told that it loses activation.
  activeView_ = view;
  if (notify && old) old->OnActivateView(FALSE, view, old);
  if (notify && view) view->OnActivateView(TRUE, view, old);
}

// A missing context or view class is no failure: the frame just has no view. FALSE turns into -1
// for WM_CREATE, which makes the window's creation fail.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
  if (context && context->m_pNewViewClass && !CreateView(context)) return FALSE;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  auto* view = dynamic_cast<CView*>(CreateObjectOf(context->m_pNewViewClass));
  if (!view) return nullptr;
  // The whole client area is only a first size; the RecalcLayout after OnCreateClient fits the
  // pane between the bars.
  RECT area;
  ::GetClientRect(m_hWnd, &area);
  if (!view->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, area.right, area.bottom, m_hWnd,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), context)) {
    delete view;  // a view that never had a window is not deleted by its PostNcDestroy
    return nullptr;
  }
  return view;
}

// Cuts the bars off one rectangle in turn, each keeping its own height. In a client area of 800 by
// 600 with a tool bar of 30 and a status bar of 20, the pane gets 30 to 580.
void CFrameWnd::RecalcLayout(BOOL) {
  if (!m_hWnd) return;
  RECT area;
  ::GetClientRect(m_hWnd, &area);
  if (HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_TOOLBAR); IsBarShown(bar)) {
    RECT r;
    ::GetWindowRect(bar, &r);
    const LONG height = r.bottom - r.top;
    MoveIfChanged(bar, RECT{area.left, area.top, area.right, area.top + height});
    area.top += height;
  }
  if (HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR); IsBarShown(bar)) {
    RECT r;
    ::GetWindowRect(bar, &r);
    const LONG height = r.bottom - r.top;
    MoveIfChanged(bar, RECT{area.left, area.bottom - height, area.right, area.bottom});
    area.bottom -= height;
  }
  // Bars that do not fit would give the pane a negative height. At a client height of 40 with bars
  // of 30 and 20, top is 30 and bottom 20, so bottom becomes 30 and the pane is empty.
  if (area.bottom < area.top) area.bottom = area.top;
  if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) MoveIfChanged(pane, area);
}

void CFrameWnd::ActivateFrame(int showCommand) {
  if (showCommand == -1) showCommand = ::IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW;
  ShowWindow(showCommand);
  if (::GetParent(m_hWnd) == nullptr) ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible) {
  // CreateView does not make its view active, so that happens here, without a notification:
  // OnActivateView follows below, after the initial update.
  if (!activeView_) {
    if (auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))))
      SetActiveView(view, FALSE);
  }
  ::EnumChildWindows(m_hWnd, SendInitialUpdate, 0);
  if (makeVisible) {
    ActivateFrame(-1);
    if (activeView_) activeView_->OnActivateView(TRUE, activeView_, activeView_);
  }
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
  if (!m_hWnd) return;
  CString caption = title_;
  // A main frame whose resource string names no title takes the application's name.
  if (caption.IsEmpty() && !::GetParent(m_hWnd) && AfxGetApp()) caption = AfxGetApp()->m_pszAppName;
  CDocument* doc = GetActiveDocument();
  // With the title "Map" and a document "Flight", a main frame shows "Map - Flight" and a child
  // frame just "Flight".
  if (addToTitle && (frameStyle_ & FWS_ADDTOTITLE) && doc) {
    if (::GetParent(m_hWnd))
      caption = doc->GetTitle();
    else
      caption = caption.IsEmpty() ? doc->GetTitle() : caption + " - " + doc->GetTitle();
  }
  CString now;
  GetWindowText(now);
  // An unchanged caption is not set again, which spares a repaint.
  if (now != caption) SetWindowText(caption);
}

void CFrameWnd::UpdateMenuPopup(HMENU popup) {
  CCmdUI ui;
  ui.m_pMenu = popup;
  const BOOL disable = DisableItemsWithoutHandler();
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    const UINT id = GetMenuItemID(popup, i);
    if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separators and popups
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_nID = id;
    // Ids from 0xF000 up, where Windows keeps its system commands, are not greyed for want of a
    // handler.
    ui.DoUpdate(this, disable && id < 0xF000);
  }
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  if (m_hWnd) ::EnumChildWindows(m_hWnd, SendIdleUpdate, DisableItemsWithoutHandler());
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  if (activeView_ && activeView_->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  // Without this test a child frame would ask the application before its main frame had its turn.
  if (RoutesToApplication()) {
    if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  }
  return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A control puts its window handle in lParam and skips this check; menu items and keys pass
  // zero. The handler is asked afresh, as a key may come without the menu having been opened.
  if (!lParam) {
    // A menu item or key whose update handler disables it does nothing.
    CCmdUI state;
    state.m_nID = LOWORD(wParam);
    state.DoUpdate(this, FALSE);
    // m_bEnableChanged tells a handler that disabled the command from the case where no handler
    // spoke, in which the command still runs.
    if (state.m_bEnableChanged && !state.m_bEnabled) return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST || !m_hAccelTable) return FALSE;
  // Only keys of the frame and its descendants: an owned dialog keeps its own.
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
  return ::TranslateAccelerator(m_hWnd, m_hAccelTable, msg) ? TRUE : FALSE;
}

BOOL CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<LPCREATESTRUCT>(lParam);
      CCreateContext* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
      if (!context) context = creating_;
      *result = OnCreateClient(cs, context) ? 0 : -1;
      if (*result == 0) RecalcLayout();
      return TRUE;
    }
    case WM_SIZE:
      // A minimized frame has no useful client area, and a layout would squeeze the pane to
      // nothing.
      if (wParam != SIZE_MINIMIZED) RecalcLayout();
      break;  // the default handling goes on (MDI children)
    case WM_INITMENUPOPUP:
      UpdateMenuPopup(reinterpret_cast<HMENU>(wParam));
      *result = 0;
      return TRUE;
    case WM_SETMESSAGESTRING: {
      // With wParam 0 the text itself comes in lParam; otherwise wParam is a string id, and an
      // unknown id empties the pane.
      const std::string* text = wParam ? platform::LookUpString(static_cast<UINT>(wParam)) : nullptr;
      // A command's string is "prompt\ntip": the pane shows the prompt.
      messageText_ = text ? CString(text->substr(0, text->find('\n')).c_str())
                          : CString(wParam ? "" : reinterpret_cast<LPCSTR>(lParam));
      if (HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR)) ::SetWindowText(bar, messageText_);
      *result = 0;
      return TRUE;
    }
    case WM_SETFOCUS:
      // Passes the focus on, so that typed keys reach the view and not the bare frame.
      if (activeView_ && activeView_->m_hWnd) ::SetFocus(activeView_->m_hWnd);
      break;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CFrameWnd::OnBarCheck(UINT id) {
  HWND bar = ::GetDlgItem(m_hWnd, static_cast<int>(id));
  if (!bar) return FALSE;  // a frame without the bar leaves the command to its main frame
  ::ShowWindow(bar, ::IsWindowVisible(bar) ? SW_HIDE : SW_SHOW);
  // The strip of a hidden bar goes to the pane only through a new layout.
  RecalcLayout();
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui) {
  HWND bar = ::GetDlgItem(m_hWnd, static_cast<int>(ui->m_nID));
  if (!bar) {
    // Lets a frame further along the route, which may have the bar, set the item.
    ui->ContinueRouting();
    return;
  }
  ui->SetCheck(::IsWindowVisible(bar) ? 1 : 0);
}
