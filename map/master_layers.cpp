#include "map/master_layers.h"

#include <new>

#include "map/backdrop_layer.h"
#include "map/user_layer.h"

FMasterLayerPlaces& GetMasterLayerPlaces() {
  static FMasterLayerPlaces places{
      .backdrop = MakeMasterBackdropLayer,
      .user = [](ROroWindow* window) -> ROroLayer* { return new (std::nothrow) FUserLayer(window); },
      .airspace = nullptr,
      .waypoints = nullptr,
      .task = nullptr,
      .flight = nullptr,
      .copyBackdrop = MakeCopyBackdropLayer,
      .copyAirspace = nullptr,
      .copyWaypoints = nullptr,
      .copyTask = nullptr,
      .copyFlight = nullptr,
  };
  return places;
}
