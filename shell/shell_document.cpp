/*
 * Finds the active document and hands it out as FShellDocument.
 */
#include "shell/shell_document.h"

#include "graphics/active_document.h"

FShellDocument* GetShellDocument() {
  return ActiveDocumentAs<FShellDocument>();
}
