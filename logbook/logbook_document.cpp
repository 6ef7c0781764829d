/*
 * Gives the logbook's callers the active document through its FLogbookDocument interface.
 */
#include "logbook/logbook_document.h"

#include "messages/active_document.h"

FLogbookDocument* GetLogbookDocument() {
  return ActiveDocumentAs<FLogbookDocument>();
}
