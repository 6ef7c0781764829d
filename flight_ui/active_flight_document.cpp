/*
 * Asks for the active document as a flight document.
 */
#include "flight_ui/active_flight_document.h"

#include "flight/flight_document.h"
#include "graphics/active_document.h"

FFlightDocument* GetFlightDocument() {
  return ActiveDocumentAs<FFlightDocument>();
}
