/*
 * Fetches the active document as a waypoint document.
 */
#include "waypoints/waypoint_document.h"

#include "messages/active_document.h"

FWaypointDocument* GetWaypointDocument() {
  return ActiveDocumentAs<FWaypointDocument>();
}
