/*
 * Builds the whole tour during construction: each thermal result appends its points to this
 * polyline and returns a value that is handed to the next one.
 */
#include "kml/kml_flight_tour.h"

#include "analysis/thermal_result.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "kml/kml_flight_texts.h"
#include "messages/work_progress.h"

FKMLFlightTour::FKMLFlightTour(CFlight* flight, FWorkProgress& progress) : flight_(flight), progress_(progress) {
  AddResults();
}

void FKMLFlightTour::AddResults() {
  if (!flight_) return;
  const FFlightRange range = flight_->GetFlightRange();
  double carried = 0.0;
  for (const FThermalResult* result : KmlThermalResults(flight_)) {
    carried = result->AddToTour(*this, range, carried);
    // Both ends belong to the range: fixes 10 to 14 make 5.
    progress_.Step(static_cast<LPARAM>(result->GetRange().GetHigh() - result->GetRange().GetLow() + 1));
  }
}
