#include "map/master_layers.h"

#include "map/backdrop_layer.h"

// The map's own backdrop; the program fills the other places at start-up.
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
      .trackTask = nullptr,
  };
  return places;
}
