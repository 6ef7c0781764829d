/*
 * Puts a recording frame window in the place of the application's main window for the length of a
 * test. Construction creates the window and remembers the main window it replaces; destruction
 * puts that one back. In between, WindowProc notes each message and passes it on, and the query
 * methods return filtered copies of the notes.
 */
#include "platform/testing/main_window_stand_in.h"

#include "platform/sys/threads.h"

namespace platform::testing {

MainWindowStandIn::MainWindowStandIn(CWinApp* app) : app_(app) {
  CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW, 0, 0, 1024, 768, nullptr, nullptr);
  if (app_) {
    previousMain_ = app_->m_pMainWnd;
    app_->m_pMainWnd = this;
  }
}

// Comparing with AfxGetApp() first means app_ is not read once another application, or none, is
// current. A main window set by someone else in the meantime is left in place.
MainWindowStandIn::~MainWindowStandIn() {
  // Leaving quietly: the end of a test is not the end of the program (no WM_QUIT).
  if (app_ && AfxGetApp() == app_ && app_->m_pMainWnd == this) app_->m_pMainWnd = previousMain_;
  DestroyWindow();
}

CMDIChildWnd* MainWindowStandIn::MDIGetActive(BOOL* maximized) const {
  if (maximized) *maximized = FALSE;
  return activeChild_;
}

std::vector<RecordedMessage> MainWindowStandIn::Messages(UINT min, UINT max) const {
  std::vector<RecordedMessage> out;
  for (const RecordedMessage& m : messages_) {
    if (m.message >= min && m.message <= max) out.push_back(m);
  }
  return out;
}

std::vector<UINT> MainWindowStandIn::Numbers(UINT min, UINT max) const {
  std::vector<UINT> out;
  for (const RecordedMessage& m : Messages(min, max)) out.push_back(m.message);
  return out;
}

LRESULT MainWindowStandIn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Recorded before the base class handles it, so messages sent during that handling come later in
  // the list.
  messages_.push_back({message, wParam, lParam, CurrentMessageWasPosted(), GetCurrentThreadId()});
  return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

}  // namespace platform::testing
