#pragma once
// FThermalsTrackFeature: the thermals of a flight as a child of its flight feature, put at the
// head of the children. So far it holds the place and answers the thermal lookups with none;
// the climbs are not drawn on the map yet.
#include "flight/track_feature.h"

class FThermalsTrackFeature : public FTrackFeature {
 public:
  FThermalsTrackFeature(ROroLayer* layer, FFlightFeature* flightFeature) : FTrackFeature(layer, flightFeature) {}
};
