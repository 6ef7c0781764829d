#include "map/master_layers.h"

#include "map/backdrop_layer.h"

FMasterLayerPlaces& GetMasterLayerPlaces() {
  static FMasterLayerPlaces places{
      .backdrop = MakeMasterBackdropLayer,
      .user = nullptr,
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
