#pragma once
// FSkvlDynamicLayers: the flight document's map layers as flags items (id, name, initial
// flags), the default active layer Waypoints. The map document's layer table is filled from it.
#include "foundation/item_set.h"

class FSkvlDynamicLayers : public FItemSet {
 public:
  FSkvlDynamicLayers();
};
