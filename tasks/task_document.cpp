#include "tasks/task_document.h"

#include "messages/application.h"
#include "platform/mfc/document.h"

FTaskDocument* GetTaskDocument() {
  FApplication* application = GetApplication();
  return application ? dynamic_cast<FTaskDocument*>(application->GetActiveDocument()) : nullptr;
}
