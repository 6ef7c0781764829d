#include "app/tool_manager.h"

#include "platform/mfc/wnd.h"

void FProcessManager::EndProcess(BOOL closeWindow) {
  if (processKind_ == 0) return;
  CWnd* window = processWindow_;
  processKind_ = 0;
  processWindow_ = nullptr;
  if (closeWindow && window && ::IsWindow(window->GetSafeHwnd())) window->SendMessage(WM_CLOSE, 0, 0);
}
