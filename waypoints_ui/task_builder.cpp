/*
 * Finds the open task-definition window through the active process, so that waypoints can be
 * handed to it through the FTaskBuilder interface alone.
 */
#include "waypoints_ui/task_builder.h"

#include "platform/mfc/wnd.h"
#include "shell/shell_document.h"
#include "shell/tool_manager.h"

FTaskBuilder* FTaskBuilder::FindOpen() {
  const FShellDocument* document = GetShellDocument();
  const FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  if (!processes || processes->GetProcessKind() != FProcessManager::kProcessTaskDefinition) return nullptr;
  CWnd* window = processes->GetProcessWindow();
  // A process window that does not implement the interface casts to null and counts as not open.
  auto* builder = dynamic_cast<FTaskBuilder*>(window);
  return builder && window->GetSafeHwnd() ? builder : nullptr;
}
