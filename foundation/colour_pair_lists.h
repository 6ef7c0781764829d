#pragma once
// The fixed colour-pair lists: FLayerColours (24 pairs for tasks, waypoints and flights, a light
// colour going round the colour circle and a dark one of a contrasting hue), FTrackColours (the
// same pairs ordered so that consecutive flights differ strongly) and FAirLineColours (three
// pairs for airspace). The layer and track colours are palette-relative; their second colours
// are brought to the given brightness (every caller passes 40).
#include "foundation/colour_pair_list.h"

class FLayerColours : public FColourPairList {
 public:
  explicit FLayerColours(BYTE brightness);
};

class FTrackColours : public FColourPairList {
 public:
  explicit FTrackColours(BYTE brightness);
};

class FAirLineColours : public FColourPairList {
 public:
  FAirLineColours();
};
