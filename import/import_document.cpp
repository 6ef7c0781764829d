/*
 * Finds the active document for callers that need its import functions.
 */
#include "import/import_document.h"

#include "graphics/active_document.h"

FImportDocument* GetImportDocument() {
  return ActiveDocumentAs<FImportDocument>();
}
