#pragma once
// FKMLFlightTour: the tour of a whole flight, made of what each result of its thermal analysis
// contributes over the flying range: the smooth tour of glides, the way through climbs.
#include "kml/kml_polyline.h"

class CFlight;
class FWorkProgress;

class FKMLFlightTour : public FKMLPolyline {
 public:
  FKMLFlightTour(CFlight* flight, FWorkProgress& progress);

  // The results in flight order, each a progress step of its fixes; nothing without a flight
  // or a thermal analysis.
  void AddResults();

 private:
  CFlight* flight_;
  FWorkProgress& progress_;
};
