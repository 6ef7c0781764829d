/*
 * Fetches the task from the active document if that is an FTaskHolder.
 */
#include "tasks/current_task.h"

#include "graphics/active_document.h"

FTask* GetCurrentTask() {
  const auto* holder = ActiveDocumentAs<const FTaskHolder>();
  return holder ? holder->GetCurrentTask() : nullptr;
}
