/*
 * Gets the active document as an FTaskDocument, looked up at each call.
 */
#include "tasks/task_document.h"

#include "messages/active_document.h"

FTaskDocument* GetTaskDocument() {
  return ActiveDocumentAs<FTaskDocument>();
}
