#include "shell/shell_document.h"

#include "messages/active_document.h"

FShellDocument* GetShellDocument() {
  return ActiveDocumentAs<FShellDocument>();
}
