#include "map/master_layers.h"

#include <new>

#include "airspace/airspace_layer.h"
#include "flight/flight_layer.h"
#include "map/backdrop_layer.h"
#include "map/user_layer.h"
#include "tasks/task_layer.h"
#include "waypoints/waypoint_layer.h"

FMasterLayerPlaces& GetMasterLayerPlaces() {
  static FMasterLayerPlaces places{
      .backdrop = MakeMasterBackdropLayer,
      .user = [](ROroWindow* window) -> ROroLayer* { return new (std::nothrow) FUserLayer(window); },
      .airspace = [](ROroWindow* window) -> ROroLayer* {
        auto* layer = new (std::nothrow) FAirspaceLayer(window, nullptr);
        if (layer) layer->BuildFeatures();
        return layer;
      },
      .waypoints = [](ROroWindow* window) -> ROroLayer* {
        auto* layer = new (std::nothrow) FWaypointLayer(window);
        if (layer) layer->BuildFeatures();
        return layer;
      },
      .task = [](ROroWindow* window) -> ROroLayer* {
        auto* layer = new (std::nothrow) FTaskLayer(window, nullptr, FTaskLayer::kDrawPoints);
        if (layer) layer->BuildFeatures();
        return layer;
      },
      .flight = [](ROroWindow* window) -> ROroLayer* { return new (std::nothrow) FFlightLayer(window, kFlightLayerMain); },
      .copyBackdrop = MakeCopyBackdropLayer,
      .copyAirspace = []() -> ROroLayer* {
        auto* layer = new (std::nothrow) FAirspaceLayer(nullptr, nullptr);
        if (layer) layer->BuildFeatures();
        return layer;
      },
      .copyWaypoints = []() -> ROroLayer* {
        auto* layer = new (std::nothrow) FWaypointLayer(nullptr);
        if (layer) layer->BuildFeatures();
        return layer;
      },
      .copyTask = [](FTask* task) -> ROroLayer* {
        auto* layer = new (std::nothrow) FTaskLayer(nullptr, task, FTaskLayer::kDrawPoints);
        if (layer) layer->BuildFeatures();
        return layer;
      },
      .copyFlight = []() -> ROroLayer* { return new (std::nothrow) FFlightLayer(nullptr, 0); },
      .trackTask = [](ROroWindow* window) -> ROroLayer* {
        auto* layer = new (std::nothrow) FTaskLayer(window, nullptr, kLayerNeverHidden);
        if (layer) layer->BuildFeatures();
        return layer;
      },
  };
  return places;
}
