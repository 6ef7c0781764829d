#pragma once
// Flights for the master view's scene (shell/master_test_fixture.h), made in its document.
#include <memory>
#include <utility>

#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "flight/flight_list.h"
#include "foundation/time_of_day.h"
#include "shell/master_test_fixture.h"

namespace master_testing {

// A flight along y = 150000 from x = 0 eastwards, one fix every 10 s and 1 km, the current
// flight.
inline CFlight* AddEastwardFlight(MasterScene& scene, int fixes) {
  auto* flight = new CFlight;
  for (int i = 0; i < fixes; ++i) {
    auto fix = std::make_unique<FFlightFix>(flight, FGeoPoint(52, -1), 500, FTime::FromSeconds(36000 + 10 * i));
    fix->SetGridPoint(FGridPoint(1000.0 * i, 150000));
    flight->AddFix(std::move(fix));
  }
  flight->ComputeBounds();
  scene.document_->GetFlightList()->AddFlight(flight);
  return flight;
}

}  // namespace master_testing
