#pragma once
// Checks that a benchmark's work happened: a figure measured over nothing (a drawing that drew
// nothing, a file that was not read) is worse than none, so the run is marked as failed instead.
#include <benchmark/benchmark.h>

#include "platform/gdi/gdi.h"

// The pixels of a w x h drawing surface, sampled every fourth pixel each way, that are not the
// background.
inline int CountDrawnPixels(HDC dc, int width, int height, COLORREF background) {
  int drawn = 0;
  for (int y = 0; y < height; y += 4)
    for (int x = 0; x < width; x += 4)
      if (::GetPixel(dc, x, y) != background) ++drawn;
  return drawn;
}

// False, with the benchmark marked failed, when the condition does not hold.
inline bool RequireWork(benchmark::State& state, bool done, const char* what) {
  if (!done) state.SkipWithError(what);
  return done;
}
