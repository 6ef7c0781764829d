#include "map/master_layers.h"

#include <new>

#include "flight/flight_layer.h"
#include "map/backdrop_layer.h"
#include "map/user_layer.h"

FMasterLayerPlaces& GetMasterLayerPlaces() {
  static FMasterLayerPlaces places{
      .backdrop = MakeMasterBackdropLayer,
      .user = [](ROroWindow* window) -> ROroLayer* { return new (std::nothrow) FUserLayer(window); },
      .airspace = nullptr,
      .waypoints = nullptr,
      .task = nullptr,
      .flight = [](ROroWindow* window) -> ROroLayer* { return new (std::nothrow) FFlightLayer(window, kFlightLayerMain); },
      .copyBackdrop = MakeCopyBackdropLayer,
      .copyAirspace = nullptr,
      .copyWaypoints = nullptr,
      .copyTask = nullptr,
      .copyFlight = []() -> ROroLayer* { return new (std::nothrow) FFlightLayer(nullptr, 0); },
  };
  return places;
}
