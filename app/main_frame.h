#pragma once
// FMainFrame: the base of the program's main window, so far what the dialogs rely on: the list
// of registered modeless dialogs and the search by window kind, the searches for a frame or a
// view among all windows below it, the recorded activation state of the application, and the
// area on which dialogs are placed.
#include "graphics/rect.h"
#include "platform/mfc/frame_wnd.h"
#include "ui/window_lists.h"

class FMainFrame : public CMDIFrameWnd {
 public:
  FMainFrame() = default;
  ~FMainFrame() override = default;

  // Registered modeless dialogs, in registration order (not owned).
  void RegisterWindow(CWnd* window) { windowList_.AddWindow(window); }
  BOOL UnregisterWindow(CWnd* window) { return windowList_.RemoveWindow(window); }
  const FWndList& GetWindowList() const { return windowList_; }
  // The first registered window whose answer to WM_QUERY_WINDOW_KIND equals kind; none for 0.
  CWnd* FindChildByKind(int kind) const;

  // The first window below the frame, depth first with the topmost sibling first, whose answer
  // to WM_QUERY_FRAME_KIND is the kind; none for kind 0. The result is kept until the next
  // search.
  CWnd* FindFrameOfKind(int kind);
  // The same by WM_QUERY_VIEW_ID; when no window below answers the id, the preferred child
  // when its own answer is the id. None for id 0.
  CWnd* FindViewWithId(int id);
  HWND GetFrameSearchResult() const { return frameSearchResult_; }
  HWND GetViewSearchResult() const { return viewSearchResult_; }
  // Enumeration callbacks of the two searches: 0 (stop) at the first window whose answer is the
  // wanted value, kept in the application's main frame; 1 (go on) otherwise.
  static BOOL FindFrameCallback(HWND window, LPARAM kind);
  static BOOL FindProcCallback(HWND window, LPARAM id);

  // The window of the current activity (not owned), or none.
  void SetPreferredChild(CWnd* window) { preferredChild_ = window; }
  CWnd* GetPreferredChild() const { return preferredChild_; }

  // The last WM_ACTIVATEAPP state.
  BOOL IsApplicationActive() const { return applicationActive_; }

  int GetScreenMargin() const;
  FRect GetScreenWorkRect() const;
  // The screen rectangle on which dialogs are centred.
  virtual FRect GetDialogArea() const;

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  FWndList windowList_;
  HWND frameSearchResult_ = nullptr;
  HWND viewSearchResult_ = nullptr;
  CWnd* preferredChild_ = nullptr;
  BOOL applicationActive_ = FALSE;
};

// The application's main window as the main frame; none when it is another kind of window.
FMainFrame* GetMainFrame();

// The frame's area computations, also for a main window that is not an FMainFrame. The client
// window is the frame's top child (the frame itself when it has none). The margin is 30 pixels
// when that client is at least 1024 wide, 10 when narrower than 800, else 20.
int ScreenMarginOf(HWND frame);
// The screen shrunk by the margin, and by 20 pixels more at the bottom.
FRect ScreenWorkRectOf(HWND frame);
// The client's rectangle with its right edge held to 800..1024 and its bottom to 600..648,
// shrunk by the margin, centred on the client's screen rectangle and moved onto the work area.
FRect DialogAreaOf(HWND frame);
