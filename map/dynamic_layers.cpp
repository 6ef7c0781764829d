/*
 * Fills the item set from a local table of seven rows, one new flags item a row, in table order.
 * The third row's id, 9349, is also the one given to the base constructor.
 */
#include "map/dynamic_layers.h"

#include "foundation/flags_item.h"

FSkvlDynamicLayers::FSkvlDynamicLayers() : FItemSet(0, "Dynamic Layers", 9349) {
  struct Layer {
    LONG id;
    const char* name;
    DWORD flags;
  };
  for (const Layer& layer : {Layer{9351, "Backdrop", 4}, Layer{9350, "Airspace", 4}, Layer{9349, "Waypoints", 4},
                             Layer{1095, "Thermals", 1}, Layer{9348, "Task", 4}, Layer{9346, "Flight", 4},
                             Layer{1093, "Events", 2}}) {
    AddItem(new FFlagsItem(layer.id, layer.name, layer.flags));
  }
}
