/*
 * Looks the task up through the active document afresh on each call.
 */
#include "tasks_ui/active_task.h"

#include "graphics/active_document.h"
#include "tasks/current_task.h"

FTask* GetCurrentTask() {
  const auto* holder = ActiveDocumentAs<const FTaskHolder>();
  return holder ? holder->GetCurrentTask() : nullptr;
}
