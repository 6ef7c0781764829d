#include "logbook/logbook_document.h"

#include "messages/application.h"
#include "platform/mfc/document.h"

FLogbookDocument* GetLogbookDocument() {
  FApplication* application = GetApplication();
  return application ? dynamic_cast<FLogbookDocument*>(application->GetActiveDocument()) : nullptr;
}
