#include "import/import_document.h"

#include "messages/active_document.h"

FImportDocument* GetImportDocument() {
  return ActiveDocumentAs<FImportDocument>();
}
