#pragma once
// FMainFrame: the base of the program's main window. It carries what does not depend on the
// product: the nesting progress display and the wait state, the relay of update hints to the
// document and from the document to the modeless dialogs, the preferred child and the tool
// bar, the list of registered modeless dialogs with the searches for a dialog, a frame or a
// view, and the layout the docked frames and the dialogs rely on.
//
// Many handlers act only when the frame is ready: the application has a main window with an
// active MDI child and there is a current document.
#include <memory>

#include "foundation/rect.h"
#include "platform/core/object.h"
#include "platform/mfc/frame_wnd.h"
#include "ui/dialog_area.h"
#include "ui/dialog_host.h"
#include "ui/window_lists.h"

class FDWORDList;
class FStatusBar;

class FMainFrame : public CMDIFrameWnd, public FDialogHost {
 public:
  // The title and window-class pairs of the product's windows.
  enum { kMapPair, kBarographPair, kPanelPair, kRecorderPair, kAirspacePair, kPairCount };
  // The top children.
  enum { kBarographChild = 0, kPanelChild = 1 };

  FMainFrame();
  ~FMainFrame() override;

  // What the product's frame adds, for the windows and dialogs below the program: the
  // auxiliary windows it opens, its top children and its window titles and classes. Here
  // nothing is opened or kept, and every title and class is empty.
  virtual void OpenAirspaceEditor() {}
  virtual void OpenNotamBriefing() {}
  // The transit is named by its address, only compared with the flight's transits.
  virtual void OpenTransits(CObject* /*flight*/, LPARAM /*transit*/) {}
  virtual void OpenAirspaceBrowser() {}
  virtual void SetTopChild(int /*index*/, CWnd* /*frame*/) {}
  virtual CWnd* GetTopChild(int /*index*/) const { return nullptr; }
  virtual const CString& GetPairTitle(int pair) const;
  virtual const CString& GetPairClass(int pair) const;

  // The bars, made by the product's frame and owned from then on (the previous one deleted).
  void SetToolBar(CWnd* toolBar);
  void SetStatusBar(FStatusBar* statusBar);
  CWnd* GetToolBar() const { return toolBar_.get(); }
  FStatusBar* GetStatusBar() const { return statusBar_.get(); }

  // Registered modeless dialogs, in registration order (not owned).
  void RegisterWindow(CWnd* window) override { windowList_.AddWindow(window); }
  BOOL UnregisterWindow(CWnd* window) override { return windowList_.RemoveWindow(window); }
  const FWndList& GetWindowList() const { return windowList_; }
  // The first registered window whose answer to WM_QUERY_WINDOW_KIND equals kind; none for 0.
  CWnd* FindChildByKind(int kind) const;

  // The first window below the frame, depth first with the topmost sibling first, whose answer
  // to WM_QUERY_FRAME_KIND is the kind; none for kind 0. The result is kept until the next
  // search.
  CWnd* FindFrameOfKind(int kind);
  // The same by WM_QUERY_PROCESS; when no window below answers the id, the preferred child
  // when its own answer is the id. None for id 0.
  CWnd* FindViewWithId(int id);
  HWND GetFrameSearchResult() const { return frameSearchResult_; }
  HWND GetViewSearchResult() const { return viewSearchResult_; }
  // Enumeration callbacks of the two searches: 0 (stop) at the first window whose answer is the
  // wanted value, kept in the application's main frame; 1 (go on) otherwise.
  static BOOL FindFrameCallback(HWND window, LPARAM kind);
  static BOOL FindProcCallback(HWND window, LPARAM id);
  // The windows below the frame whose frame kind, unsigned, is above 1 (the docking frames),
  // in the order of the searches.
  std::unique_ptr<FWndList> GetAuxiliaryFrames() const;

  // The window of the current activity (not owned), or none.
  void SetPreferredChild(CWnd* window) { preferredChild_ = window; }
  CWnd* GetPreferredChild() const { return preferredChild_; }

  // Posts WM_POST_UPDATE_HINT to each registered window, the preferred child and the tool bar.
  void BroadcastHint(LPARAM hint, CObject* hintObject);
  // Main window, active MDI child and current document.
  static BOOL IsReady();

  // The progress display of the outermost operation, with the wait cursor.
  void BeginWait(UINT captionId, LPARAM steps);
  void EndWait();
  // The string in the status bar's message pane; 0 the idle prompt.
  void SetStatusPrompt(UINT id);
  void ShowIdlePrompt();
  // Caption ids of the open operations, the innermost first.
  const FDWORDList& GetProgressStack() const { return *progressStack_; }

  // The last WM_ACTIVATEAPP state.
  BOOL IsApplicationActive() const override { return applicationActive_; }

  // The MDI client's area that no docked frame covers along the right, left or bottom edge;
  // the whole client when an edge cannot be settled.
  FRect GetFreeClientRect() const;
  int GetScreenMargin() const;
  FRect GetScreenWorkRect() const;
  // The screen rectangle on which dialogs are centred.
  FRect GetDialogArea() const override;

  // The base layout, then WM_REALIGN to each docking frame and WM_FRAME_LAYOUT_CHANGED to
  // every window below the frame.
  void RecalcLayout(BOOL notify = TRUE) override;
  // Every command starts with no file remembered as reported corrupt.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The status bar takes what nothing else took.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void OnProgressBegin(UINT captionId, LPARAM steps);
  void OnProgressEnd();
  // Step and set messages while only the outermost operation is open (or none).
  void OnProgress(UINT message, LPARAM value);

  std::unique_ptr<CWnd> toolBar_;
  std::unique_ptr<FStatusBar> statusBar_;
  std::unique_ptr<FDWORDList> progressStack_;
  FWndList windowList_;
  HWND frameSearchResult_ = nullptr;
  HWND viewSearchResult_ = nullptr;
  CWnd* preferredChild_ = nullptr;
  BOOL applicationActive_ = FALSE;
};

// The application's main window as the main frame; none when it is another kind of window.
FMainFrame* GetMainFrame();

// 2 when the point lies below the middle of the main window's dialog area, else 8: dialogs
// opened for a clicked point open on the other side.
int VerticalSideOfPoint(const POINT& point);
