// The airspace layer in the main map's place and its copy's.
#include <new>

#include "airspace_ui/airspace_layer.h"
#include "map/master_layers.h"

void InstallAirspaceLayerPlaces() {
  FMasterLayerPlaces& places = GetMasterLayerPlaces();
  places.airspace = [](ROroWindow* window) -> ROroLayer* {
    auto* layer = new (std::nothrow) FAirspaceLayer(window, nullptr);
    if (layer) layer->BuildFeatures();
    return layer;
  };
  places.copyAirspace = []() -> ROroLayer* {
    auto* layer = new (std::nothrow) FAirspaceLayer(nullptr, nullptr);
    if (layer) layer->BuildFeatures();
    return layer;
  };
}
