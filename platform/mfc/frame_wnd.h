#pragma once
// Frame windows: the main frame and MDI children, as far as the application object asks them
// for the active child and its document.
#include "platform/mfc/document.h"
#include "platform/mfc/wnd.h"

class CFrameWnd : public CWnd {
 public:
  // The document of the frame's active view; null while the frame shows none.
  virtual CDocument* GetActiveDocument() { return nullptr; }
};

class CMDIChildWnd : public CFrameWnd {};

class CMDIFrameWnd : public CFrameWnd {
 public:
  // The active MDI child, null when there is none.
  virtual CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const {
    if (maximized) *maximized = FALSE;
    return nullptr;
  }
};
