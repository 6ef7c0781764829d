// The flight layer in the main map's place and its copy's.
#include <new>

#include "flight_ui/flight_layer.h"
#include "map/master_layers.h"

void InstallFlightLayerPlaces() {
  FMasterLayerPlaces& places = GetMasterLayerPlaces();
  places.flight = [](ROroWindow* window) -> ROroLayer* { return new (std::nothrow) FFlightLayer(window, kFlightLayerMain); };
  places.copyFlight = []() -> ROroLayer* { return new (std::nothrow) FFlightLayer(nullptr, 0); };
}
