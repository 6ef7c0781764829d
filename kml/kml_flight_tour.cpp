#include "kml/kml_flight_tour.h"

#include "analysis/thermal_analysis.h"
#include "analysis/thermal_result.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "kml/kml_flight_texts.h"
#include "storage/main_window_progress.h"

FKMLFlightTour::FKMLFlightTour(CFlight* flight) : flight_(flight) { AddResults(); }

void FKMLFlightTour::AddResults() {
  if (!flight_) return;
  const FFlightRange range = flight_->GetFlightRange();
  const FThermalAnalysis* analysis = KmlThermalAnalysis(flight_);
  if (!analysis) return;
  double carried = 0.0;
  for (int i = 0; i < analysis->GetResultCount(); ++i) {
    const FThermalResult* result = analysis->GetResult(i);
    if (!result) continue;
    carried = result->AddToTour(*this, range, carried);
    SendProgressStep(static_cast<LPARAM>(result->GetRange().GetHigh() - result->GetRange().GetLow() + 1));
  }
}
