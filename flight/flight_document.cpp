/*
 * Looks up the application's active document and returns it as an FFlightDocument.
 */
#include "flight/flight_document.h"

#include "messages/active_document.h"

FFlightDocument* GetFlightDocument() {
  return ActiveDocumentAs<FFlightDocument>();
}
