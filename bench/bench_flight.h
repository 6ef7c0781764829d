#pragma once
// The long flight the benchmarks share: fixes every second from 10:00, drifting north-west and
// climbing in a 700 m saw-tooth, appended as an importer appends them.
#include <memory>

#include "flight/flight.h"
#include "flight/flight_fix.h"

// false when a fix was refused.
inline bool AddLongFlightFixes(CFlight& flight, LONG count, LONG start = 36000) {
  for (LONG i = 0; i < count; ++i) {
    auto fix = std::make_unique<FFlightFix>(&flight, FGeoPoint(52 + i * 1e-5, -1 - i * 1e-5), 500 + i % 700,
                                            FTime::FromSeconds(start + i));
    if (!flight.AddFix(std::move(fix)).stored) return false;
  }
  return true;
}
