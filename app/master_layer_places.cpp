#include "app/master_layer_places.h"

#include "airspace/airspace_layer.h"
#include "flight/flight_layer.h"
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
