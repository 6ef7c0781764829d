#pragma once
// The progress display of the main frame's status bar, driven from long file operations: BEGIN
// pushes an entry (caption's string id, number of steps), STEP advances it, SET places it, END
// pops it. BEGIN, STEP and SET are sent; END is posted where it must arrive after everything sent before it.
// Nothing happens while the application has no main window.
#include "messages/private_messages.h"
#include "platform/core/types.h"
#include "platform/mfc/win_app.h"

inline void SendProgressBegin(UINT captionId, LPARAM steps) {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_PROGRESS_BEGIN, captionId, steps);
}

inline void SendProgressStep(LPARAM steps) {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_PROGRESS_STEP, 0, steps);
}

// Sets the position outright: a reader sends its file position after each line.
inline void SendProgressSet(LPARAM position) {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_PROGRESS_SET, 0, position);
}

inline void SendProgressEnd() {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_PROGRESS_END, 0, 0);
}

inline void PostProgressEnd() {
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_PROGRESS_END, 0, 0);
}
