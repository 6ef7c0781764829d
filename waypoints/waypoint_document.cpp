#include "waypoints/waypoint_document.h"

#include "messages/application.h"
#include "platform/mfc/document.h"

FWaypointDocument* GetWaypointDocument() {
  FApplication* application = GetApplication();
  return application ? dynamic_cast<FWaypointDocument*>(application->GetActiveDocument()) : nullptr;
}
