#pragma once
// The flight track the benchmarks share.
#include <cmath>

#include "geo/dec_polyline.h"

// A wandering track of n points a few tens of metres apart, from (x, y).
inline FDecPolyline WanderingTrack(int n, double x = 0, double y = 0) {
  FDecPolyline track;
  for (int i = 0; i < n; ++i) {
    x += 30 * std::cos(i * 0.01);
    y += 30 * std::sin(i * 0.013);
    track.AddPoint(FDecPoint(x, y), TRUE);
  }
  return track;
}
