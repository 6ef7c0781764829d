// The waypoint layer in the main map's place and its copy's.
#include <new>

#include "map/master_layers.h"
#include "waypoints_ui/waypoint_layer.h"

void InstallWaypointLayerPlaces() {
  FMasterLayerPlaces& places = GetMasterLayerPlaces();
  places.waypoints = [](ROroWindow* window) -> ROroLayer* {
    auto* layer = new (std::nothrow) FWaypointLayer(window);
    if (layer) layer->BuildFeatures();
    return layer;
  };
  places.copyWaypoints = []() -> ROroLayer* {
    auto* layer = new (std::nothrow) FWaypointLayer(nullptr);
    if (layer) layer->BuildFeatures();
    return layer;
  };
}
