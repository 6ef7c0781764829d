/*
 * Keeps a flight's transit analysis in the holder that AnalysesOf finds for the flight, and moves
 * it out when asked. The holder knows it only as an FContainer, so reading and taking cast it
 * back.
 */
#include "airspace/flight_transits.h"

#include <new>

#include "airspace/transit_analysis.h"
#include "analysis/flight_analyses.h"
#include "flight/flight.h"
#include "flight/flight_list.h"

FTransitAnalysis* TransitAnalysisOf(const CFlight& flight) {
  const FFlightAnalyses* analyses = AnalysesOf(flight);
  // Only this file puts transits in the holder.
  return analyses ? static_cast<FTransitAnalysis*>(analyses->GetTransits()) : nullptr;
}

void MakeTransitAnalysis(CFlight& flight) {
  FFlightAnalyses* analyses = AnalysesOf(flight);
  if (!analyses) return;
  // The old analysis goes before the new one is made, so the two are not held together.
  analyses->SetTransits(nullptr);
  analyses->SetTransits(std::unique_ptr<FContainer>(new (std::nothrow) FTransitAnalysis(&flight)));
}

std::unique_ptr<FTransitAnalysis> TakeTransitAnalysis(CFlight& flight) {
  FFlightAnalyses* analyses = AnalysesOf(flight);
  if (!analyses) return nullptr;
  return std::unique_ptr<FTransitAnalysis>(static_cast<FTransitAnalysis*>(analyses->TakeTransits().release()));
}

std::vector<std::unique_ptr<FTransitAnalysis>> TakeTransitAnalyses(const FFlightList& flights) {
  std::vector<std::unique_ptr<FTransitAnalysis>> taken;
  // The first null flight ends the walk; flights without transits are passed over.
  for (int i = 0; CFlight* flight = flights.GetFlightAt(i); ++i)
    if (auto analysis = TakeTransitAnalysis(*flight)) taken.push_back(std::move(analysis));
  return taken;
}
