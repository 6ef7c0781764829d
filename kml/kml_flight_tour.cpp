#include "kml/kml_flight_tour.h"

#include "analysis/thermal_result.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "foundation/main_window_progress.h"
#include "kml/kml_flight_texts.h"

FKMLFlightTour::FKMLFlightTour(CFlight* flight) : flight_(flight) { AddResults(); }

void FKMLFlightTour::AddResults() {
  if (!flight_) return;
  const FFlightRange range = flight_->GetFlightRange();
  double carried = 0.0;
  for (const FThermalResult* result : KmlThermalResults(flight_)) {
    carried = result->AddToTour(*this, range, carried);
    SendProgressStep(static_cast<LPARAM>(result->GetRange().GetHigh() - result->GetRange().GetLow() + 1));
  }
}
