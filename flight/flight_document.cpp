#include "flight/flight_document.h"

#include "messages/application.h"
#include "platform/mfc/document.h"

FFlightDocument* GetFlightDocument() {
  FApplication* application = GetApplication();
  return application ? dynamic_cast<FFlightDocument*>(application->GetActiveDocument()) : nullptr;
}
