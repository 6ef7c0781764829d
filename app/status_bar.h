#pragma once
// FStatusBar: the main frame's status bar, so far what the frame asks of it: a progress display
// that begins with a caption and a number of steps and is reset, the progress messages
// (WM_PROGRESS_STEP, WM_PROGRESS_SET) and its own command routing for its panes' update
// handlers. The display itself comes with the bar's panes; until then it shows nothing.
#include "platform/mfc/wnd.h"

class FStatusBar : public CWnd {
 public:
  FStatusBar() = default;
  ~FStatusBar() override = default;

  virtual void BeginProgress(UINT /*captionId*/, LPARAM /*steps*/) {}
  virtual void ResetProgress() {}
};
