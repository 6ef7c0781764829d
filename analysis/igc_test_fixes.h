#pragma once
// Test helper: the fixes of a real IGC file's B records, and a local plane (grid north true
// north, metres) to give them grid points.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "geo/grid_point.h"
#include "platform/core/types.h"

struct IgcFix {
  LONG seconds;
  double latitude;
  double longitude;
  double altitude;
};

// The valid B records: time, position and GPS altitude, by their fixed columns.
inline std::vector<IgcFix> ReadIgcFixes(const std::filesystem::path& path) {
  std::vector<IgcFix> fixes;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 35 || line[0] != 'B' || line[24] != 'A') continue;
    const auto number = [&](size_t at, size_t n) { return std::stod(line.substr(at, n)); };
    double latitude = number(7, 2) + number(9, 5) / 60000;
    double longitude = number(15, 3) + number(18, 5) / 60000;
    if (line[14] == 'S') latitude = -latitude;
    if (line[23] == 'W') longitude = -longitude;
    const LONG seconds = static_cast<LONG>(number(1, 2) * 3600 + number(3, 2) * 60 + number(5, 2));
    fixes.push_back({seconds, latitude, longitude, number(30, 5)});
  }
  return fixes;
}

// Metres east and north of an origin, on a sphere of 6371 km.
struct LocalPlane {
  double latitude0;
  double longitude0;
  FGridPoint ToGrid(double latitude, double longitude) const {
    return FGridPoint(6371000 * std::cos(latitude0 * M_PI / 180) * (longitude - longitude0) * M_PI / 180,
                      6371000 * (latitude - latitude0) * M_PI / 180);
  }
  // Latitude, longitude.
  std::pair<double, double> ToGeo(double x, double y) const {
    return {latitude0 + y / 6371000 * 180 / M_PI,
            longitude0 + x / (6371000 * std::cos(latitude0 * M_PI / 180)) * 180 / M_PI};
  }
};
