#pragma once
// FThermalAnalysis: the climbs, glides and engine results of a flight, found once when it is
// made and kept until it is deleted. So far it holds no results: the search is the thermal
// analysis's own work.
#include "foundation/object.h"

class CFlight;

class FThermalAnalysis : public FObject {
 public:
  explicit FThermalAnalysis(CFlight* flight) : flight_(flight) {}
  CFlight* GetFlight() const { return flight_; }

 private:
  CFlight* flight_;
};
