#include "tasks/current_task.h"

#include "messages/application.h"
#include "platform/mfc/document.h"

FTask* GetCurrentTask() {
  FApplication* application = GetApplication();
  const auto* holder = application ? dynamic_cast<const FTaskHolder*>(application->GetActiveDocument()) : nullptr;
  return holder ? holder->GetCurrentTask() : nullptr;
}
