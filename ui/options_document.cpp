/*
 * Finds the active document and answers it as an FOptionsDocument.
 */
#include "ui/options_document.h"

#include "graphics/active_document.h"

FOptionsDocument* GetOptionsDocument() {
  return ActiveDocumentAs<FOptionsDocument>();
}
