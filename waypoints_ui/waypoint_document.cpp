/*
 * Finds the active document and returns it as a FWaypointDocument.
 */
#include "waypoints_ui/waypoint_document.h"

#include "graphics/active_document.h"

FWaypointDocument* GetWaypointDocument() {
  return ActiveDocumentAs<FWaypointDocument>();
}
