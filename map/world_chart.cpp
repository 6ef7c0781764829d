// The world chart's images: tiles at 128 m/pixel for the map scales below 512, the chart at 512
// for the others. The sources are far coarser than the thinning, so both keep nearly every point.
#include "map/world_chart.h"

#include "map/chart_maker.h"

namespace world_chart {

BOOL Make(const CString& sourcesPath, const CString& dataFolder) {
  const chart_maker::Recipe recipe{kName, kFolder, kDefinition, {{128, 80}}, {{512, 320}}, FALSE};
  return chart_maker::Make(recipe, sourcesPath, dataFolder);
}

}  // namespace world_chart
