#include "map/master_layers.h"

FMasterLayerPlaces& GetMasterLayerPlaces() {
  static FMasterLayerPlaces places{
      .backdrop = nullptr,
      .user = nullptr,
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
