#pragma once
// FMainFrame: the base of the program's main window, so far what the dialogs rely on: the list
// of registered modeless dialogs and the search by window kind, the recorded activation state
// of the application, and the area on which dialogs are placed.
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

  // The last WM_ACTIVATEAPP state.
  BOOL IsApplicationActive() const { return applicationActive_; }

  int GetScreenMargin() const;
  FRect GetScreenWorkRect() const;
  // The screen rectangle on which dialogs are centred.
  virtual FRect GetDialogArea() const;

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  FWndList windowList_;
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
