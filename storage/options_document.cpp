/*
 * Gives the active document as an FOptionsDocument, or null without an application or with a
 * document of another type.
 */
#include "storage/options_document.h"

#include "messages/application.h"
#include "platform/mfc/document.h"

FOptionsDocument* GetOptionsDocument() {
  FApplication* application = GetApplication();
  return application ? dynamic_cast<FOptionsDocument*>(application->GetActiveDocument()) : nullptr;
}
