#include "map/master_layers.h"

#include <new>

#include "map/user_layer.h"

FMasterLayerPlaces& GetMasterLayerPlaces() {
  static FMasterLayerPlaces places{
      .backdrop = nullptr,
      .user = [](ROroWindow* window) -> ROroLayer* { return new (std::nothrow) FUserLayer(window); },
      .airspace = nullptr,
      .waypoints = nullptr,
      .task = nullptr,
      .flight = nullptr,
      .copyBackdrop = nullptr,
      .copyAirspace = nullptr,
      .copyWaypoints = nullptr,
      .copyTask = nullptr,
      .copyFlight = nullptr,
  };
  return places;
}
