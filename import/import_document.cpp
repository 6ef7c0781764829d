#include "import/import_document.h"

#include "messages/application.h"
#include "platform/mfc/document.h"

FImportDocument* GetImportDocument() {
  FApplication* application = GetApplication();
  return application ? dynamic_cast<FImportDocument*>(application->GetActiveDocument()) : nullptr;
}
