#pragma once
// Test helper: a flight of a real IGC file's fixes, each with its grid point on a local plane.
#include <utility>
#include <vector>

#include "analysis/igc_test_fixes.h"
#include "flight/test_flights.h"

// Adds the fixes to the flight; the count stored.
inline int AddIgcFixes(CFlight& flight, const std::vector<IgcFix>& fixes, const LocalPlane& plane) {
  int stored = 0;
  for (const IgcFix& fix : fixes) {
    auto made = MakeFix(flight, fix.seconds, fix.altitude, fix.latitude, fix.longitude);
    made->SetGridPoint(plane.ToGrid(fix.latitude, fix.longitude));
    stored += flight.AddFix(std::move(made)).stored ? 1 : 0;
  }
  return stored;
}
