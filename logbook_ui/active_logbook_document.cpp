/*
 * Hands out the application's active document typed as the logbook's document.
 */
#include "logbook_ui/active_logbook_document.h"

#include "graphics/active_document.h"

FLogbookDocument* GetLogbookDocument() {
  return ActiveDocumentAs<FLogbookDocument>();
}
