#include "shell/shell_document.h"

#include "messages/application.h"
#include "platform/mfc/document.h"

FShellDocument* GetShellDocument() {
  FApplication* application = GetApplication();
  return application ? dynamic_cast<FShellDocument*>(application->GetActiveDocument()) : nullptr;
}
