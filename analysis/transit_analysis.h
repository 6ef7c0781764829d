#pragma once
// FTransitAnalysis: the airspace transits of a flight; the airspace subsystem fills it.
class CFlight;

class FTransitAnalysis {
 public:
  explicit FTransitAnalysis(CFlight* flight) : flight_(flight) {}
  CFlight* GetFlight() const { return flight_; }

 private:
  CFlight* flight_;
};
