/*
 * Passes progress reports to the main window as private messages and does nothing while there is
 * none. The Send functions return only once the window has handled the message.
 */
#include "foundation/main_window_progress.h"

#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"

void SendProgressBegin(UINT captionId, LPARAM steps) {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_PROGRESS_BEGIN, captionId, steps);
}

void SendProgressStep(LPARAM steps) {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_PROGRESS_STEP, 0, steps);
}

void SendProgressSet(LPARAM position) {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_PROGRESS_SET, 0, position);
}

void SendProgressEnd() {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_PROGRESS_END, 0, 0);
}

void PostProgressEnd() {
  // Queued rather than sent, so the caller does not wait for the window to handle it.
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_PROGRESS_END, 0, 0);
}
