#pragma once
// The places of the main map's layers, of the layers of its off-screen copies and of the replay
// panel's track map's task layer. Each layer's own code fills its place with its maker (an
// `Install…` function of its folder, which the program calls at start-up, before the first map);
// until then the place is empty (a null maker) and the map goes without that layer. A maker
// that cannot allocate its layer gives null.
class FTask;
class ROroLayer;
class ROroWindow;

struct FMasterLayerPlaces {
  // The main map's six, made by its constructor in this order.
  ROroLayer* (*backdrop)(ROroWindow* window);   // 9351, layer flags 0x30000000
  ROroLayer* (*user)(ROroWindow* window);       // 9352, 0x10000000
  ROroLayer* (*airspace)(ROroWindow* window);   // 9350, 0x10000000
  ROroLayer* (*waypoints)(ROroWindow* window);  // 9349, 0x10000000
  ROroLayer* (*task)(ROroWindow* window);       // 9348, 0x10000000, showing no task
  ROroLayer* (*flight)(ROroWindow* window);     // 9346, moving
  // The off-screen copy's five, without a window, each with its features built (the
  // backdrop's from the current chart's backdrop); no user layer.
  ROroLayer* (*copyBackdrop)();
  ROroLayer* (*copyAirspace)();
  ROroLayer* (*copyWaypoints)();
  ROroLayer* (*copyTask)(FTask* task);  // null: the document's current task
  ROroLayer* (*copyFlight)();
  // The replay panel's track map's task layer: the document's task, never hidden, its features
  // built.
  ROroLayer* (*trackTask)(ROroWindow* window);
};

FMasterLayerPlaces& GetMasterLayerPlaces();
