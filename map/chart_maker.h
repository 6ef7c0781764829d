#pragma once
// Making a chart's files from the geographic sources that tools/first_chart/extract_sources.py
// takes from packaged open data: the backdrop with the first chart's tables, the chart's folders
// and its section of the definitions file. The raster tiles are rendered from the backdrop
// afterwards (tools/first_chart).
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace chart_maker {

// An image scale (metres per pixel) and the thinning it gets: points closer than this to the
// last one kept are dropped, about two thirds of a pixel at the image's scale.
struct ImageScale {
  DWORD scale;
  double tolerance;
};

struct Recipe {
  const char* name;
  const char* folder;
  const char* definition;
  std::vector<ImageScale> tileImages;   // per tile, for the finer map scales
  std::vector<ImageScale> chartImages;  // whole chart, from their scale on
  // The first chart starts the definitions file anew and is selected in the profile; a later
  // one adds its section after it.
  BOOL first;
};

// Writes, below the data folder, the chart's "Tiles/backdrop Z230b.lyr" and "Refdata" folder,
// its "charts.ini" section and, for the first chart, the "CHART", "Selection" key of
// "profile.ini" (made when absent, its other keys kept). Needs the application's projections and
// an active map document, whose backdrop tables it replaces. FALSE when the sources cannot be
// read or a file cannot be written.
BOOL Make(const Recipe& recipe, const CString& sourcesPath, const CString& dataFolder);

}  // namespace chart_maker
