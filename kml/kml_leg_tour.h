#pragma once
// FKMLLegTour: the tour of one task leg: its zone part (the way through the previous point's
// zone), then what the analysis results contribute over the rest of the leg. A glide cut by
// either end of the leg contributes only its fixes inside the leg, corners averaged.
#include "kml/kml_zone_tour.h"

class FIndexRange;
class FWorkProgress;

class FKMLLegTour : public FKMLZoneTour {
 public:
  // Each result the leg reaches is a progress step of its fixes.
  FKMLLegTour(CFlight* flight, const FTask* task, LONG leg, FWorkProgress& progress);

  void AddLegResults(FWorkProgress& progress);
  // The fixes after the range's first up to its last, corners averaged, each left out within
  // the skip distance of the tour's last point but the last.
  void AddPartialResult(const FIndexRange& range, double skip);
};
