#include "map/master_layers.h"

#include <new>

#include "flight/flight_layer.h"

FMasterLayerPlaces& GetMasterLayerPlaces() {
  static FMasterLayerPlaces places{
      .backdrop = nullptr,
      .user = nullptr,
      .airspace = nullptr,
      .waypoints = nullptr,
      .task = nullptr,
      .flight = [](ROroWindow* window) -> ROroLayer* { return new (std::nothrow) FFlightLayer(window, kFlightLayerMain); },
      .copyBackdrop = nullptr,
      .copyAirspace = nullptr,
      .copyWaypoints = nullptr,
      .copyTask = nullptr,
      .copyFlight = []() -> ROroLayer* { return new (std::nothrow) FFlightLayer(nullptr, 0); },
  };
  return places;
}
