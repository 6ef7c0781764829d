/*
 * Hands one start-up call on to five installers, which put the user, airspace, waypoint, task and
 * flight layers in place.
 */
#include "app/master_layer_places.h"

#include "airspace_ui/airspace_layer.h"
#include "flight_ui/flight_layer.h"
#include "shell/user_layer.h"
#include "tasks_ui/task_layer.h"
#include "waypoints_ui/waypoint_layer.h"

void InstallMasterLayerPlaces() {
  InstallUserLayerPlace();
  InstallAirspaceLayerPlaces();
  InstallWaypointLayerPlaces();
  InstallTaskLayerPlaces();
  InstallFlightLayerPlaces();
}
