#pragma once
// CFrameWnd: a frame window with its menu, accelerators, bars and view. LoadFrame makes it from
// a resource id: the title (first part of the string), the menu and the accelerator table of
// that id. Commands reaching the frame are routed through OnCmdMsg: the active view (which
// passes on to its document), the frame's own table, then the application (a child frame
// leaves the application to its main frame). Update handlers run before a popup of the menu
// opens (WM_INITMENUPOPUP), at idle for the bars (WM_IDLEUPDATECMDUI) and when asked.
#include "platform/mfc/document.h"
#include "platform/mfc/framework_ids.h"
#include "platform/mfc/wnd.h"

class CView;
class CDocTemplate;
class CFrameWnd;
struct HACCEL__;
using HACCEL = HACCEL__*;

// What a frame being made needs to make its view.
struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Registers the frame's window class (with the icon of the id), then creates the window:
  // title from the string id, menu and accelerators of the id (a child frame shares its
  // main frame's). FWS_ADDTOTITLE adds the active document's title to the caption.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* parent = nullptr, CCreateContext* context = nullptr);
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent = nullptr,
              LPCTSTR menuName = nullptr, DWORD exStyle = 0, CCreateContext* context = nullptr);

  // The document of the active view; null while the frame shows none.
  virtual CDocument* GetActiveDocument();
  CView* GetActiveView() const { return activeView_; }
  void SetActiveView(CView* view, BOOL notify = TRUE);
  // The frame that is active inside this one: the active MDI child, else the frame itself.
  virtual CFrameWnd* GetActiveFrame() { return this; }

  // Places the bars (tool bar 0xE800 at the top, status bar 0xE801 at the bottom) and gives the
  // rest of the client area to the pane (0xE900: the view, or the MDI client).
  virtual void RecalcLayout(BOOL notify = TRUE);
  // Makes the view of context->m_pNewViewClass as the pane; null when it cannot.
  CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
  virtual void ActivateFrame(int showCommand = -1);
  // Runs the view's initial update (WM_INITIALUPDATE to the descendants) and activates.
  void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
  // The caption: the frame's title, with FWS_ADDTOTITLE the document's title after " - ".
  virtual void OnUpdateFrameTitle(BOOL addToTitle);
  CString GetTitle() const { return title_; }
  void SetTitle(LPCTSTR title) { title_ = title ? title : ""; }

  // Runs the update handlers of every item of the popup through this frame's routing.
  void UpdateMenuPopup(HMENU popup);
  // The bars' idle update (WM_IDLEUPDATECMDUI to the frame's descendants).
  void OnIdleUpdateCmdUI();
  // Whether items without any handler are greyed: always, except in an MDI frame without an
  // active child, where they keep their last state.
  virtual BOOL DisableItemsWithoutHandler() { return TRUE; }

  // A frame made by a template deletes itself when its window is gone; others belong to
  // whoever made them unless they set this.
  BOOL m_bAutoDelete = FALSE;
  HMENU m_hMenuDefault = nullptr;
  HACCEL m_hAccelTable = nullptr;
  UINT m_nIDHelp = 0;  // the resource id LoadFrame was given
  // The message pane's text as last set by WM_SETMESSAGESTRING.
  CString GetMessageText() const { return messageText_; }

  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  // Called during WM_CREATE: makes the view of the context (CMDIFrameWnd: the MDI client).
  virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
  // Whether a command this frame does not take goes on to the application.
  virtual BOOL RoutesToApplication() const { return TRUE; }
  void PostNcDestroy() override;
  // Shows or hides a bar (59392 the tool bar, 59393 the status bar); the item is checked
  // while the bar shows. FALSE when the frame has no such bar.
  BOOL OnBarCheck(UINT id);
  void OnUpdateControlBarMenu(CCmdUI* ui);

  CString title_;
  DWORD frameStyle_ = 0;  // FWS_ bits kept out of the window style
  CCreateContext* creating_ = nullptr;
  bool ownsMenu_ = true;
  UINT childId_ = AFX_IDW_PANE_FIRST;  // the control id of a frame made as a child window

 private:
  CView* activeView_ = nullptr;
  CString messageText_;
};

// The framework's window classes: a class name for the class style, cursor, background and
// icon, registered once per combination ("Afx:..."); frames are created under it.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);

namespace platform {

// What AfxRegisterWndClass registered under a name: false for another name.
bool FrameworkClassOf(const char* className, UINT* classStyle, HCURSOR* cursor, HICON* icon);

}  // namespace platform

// The frame a window lies in: its nearest ancestor that is a frame (not itself).
CFrameWnd* GetParentFrameOf(const CWnd* wnd);

// Users of frames mostly reach the MDI frames too.
#include "platform/mfc/mdi_frame_wnd.h"
