#pragma once
// The world chart, for every flight the first chart cannot project: the Mercator projection
// (id 2) from 180 W to 180 E and from 80.7 S to 80.7 N (northings -16000 to 16000 km), in 20
// tiles of 8000 km and 1024 pixels, so that its raster tiles stay small; made like the first
// chart (first_chart.h) from coarser sources: GSHHG low resolution, the main rivers, and the
// towns of at least 100,000 people.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace world_chart {

constexpr char kName[] = "World";
constexpr char kFolder[] = "World";
constexpr char kDefinition[] = "World,2,(-20000000,-16000000),(0,0),40000000,32000000,8000000,8000000,1024,1024";

// Adds the chart's section after the first chart's in "charts.ini" and writes its backdrop and
// folders (chart_maker::Make); the profile stays.
BOOL Make(const CString& sourcesPath, const CString& dataFolder);

}  // namespace world_chart
