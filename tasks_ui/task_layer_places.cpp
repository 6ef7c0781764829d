// The task layer in the main map's place, its copy's and the replay panel's track map's.
#include <new>

#include "map/master_layers.h"
#include "tasks_ui/task_layer.h"

void InstallTaskLayerPlaces() {
  FMasterLayerPlaces& places = GetMasterLayerPlaces();
  places.task = [](ROroWindow* window) -> ROroLayer* {
    auto* layer = new (std::nothrow) FTaskLayer(window, nullptr, FTaskLayer::kDrawPoints);
    if (layer) layer->BuildFeatures();
    return layer;
  };
  places.copyTask = [](FTask* task) -> ROroLayer* {
    auto* layer = new (std::nothrow) FTaskLayer(nullptr, task, FTaskLayer::kDrawPoints);
    if (layer) layer->BuildFeatures();
    return layer;
  };
  places.trackTask = [](ROroWindow* window) -> ROroLayer* {
    auto* layer = new (std::nothrow) FTaskLayer(window, nullptr, kLayerNeverHidden);
    if (layer) layer->BuildFeatures();
    return layer;
  };
}
