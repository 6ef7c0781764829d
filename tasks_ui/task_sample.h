#pragma once
// FTaskSample: the three-point task a task layer's legend draws, laid into a sample rectangle
// at a scale so that its legs and zones show as they would on the map.
#include <memory>

#include "tasks/task.h"

class FGridPolyline;
class FRect;

class FTaskSample : public FTask {
 public:
  FTaskSample(const FRect& pixels, double scale);
  ~FTaskSample() override;

  // Start, turn point and finish ("TPA", "TPX", "TPC") with their default zones, from the
  // shape "(0,180),(50,60),(110,50)" in the rectangle; empty without a current chart.
  void Populate(const FRect& pixels, double scale);

 private:
  std::unique_ptr<FGridPolyline> polyline_;
};
