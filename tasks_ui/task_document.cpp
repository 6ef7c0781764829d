/*
 * Looks up the active document on each call, keeping no pointer.
 */
#include "tasks_ui/task_document.h"

#include "graphics/active_document.h"

FTaskDocument* GetTaskDocument() {
  return ActiveDocumentAs<FTaskDocument>();
}
