#pragma once
// A national waypoint table made for the benchmarks: count waypoints spread over the first chart
// (Southern England), every label its own, one name in ten repeating an earlier one, a mix of
// turn points, airfields and landing fields.
#include <cstdint>
#include <string>

#include "geo/waypoint.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

// Written to path; false when a record or the file was refused.
inline bool WriteNationalWaypoints(const std::string& path, int count) {
  static const char* const kTypes[] = {"T", "T", "T", "A", "L", "TL"};
  FWaypoints table(path.c_str());
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
  };
  for (int k = 0; k < count; ++k) {
    const double latitude = 50.3 + 2.1 * next();
    const double longitude = -4.0 + 4.8 * next();
    const int named = k % 10 == 9 ? k / 2 : k;
    const std::string name = "Strip " + std::to_string(named);
    const std::string label = "W" + std::to_string(k);
    CWaypointRecord record(FWaypoint(FGeoPoint(latitude, longitude), name.c_str(), label.c_str()));
    record.SetType(kTypes[k % 6]);
    if (!table.LoadRecord(&record)) return false;
  }
  return table.CreateFile() != 0;
}
