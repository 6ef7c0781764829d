// The first chart's images: tiles at 32 and 128 m/pixel, the chart at 512.
#include "map/first_chart.h"

#include "map/chart_maker.h"

namespace first_chart {

BOOL Make(const CString& sourcesPath, const CString& dataFolder) { return Make(sourcesPath, dataFolder, kDefinition); }

BOOL Make(const CString& sourcesPath, const CString& dataFolder, const char* definition) {
  const chart_maker::Recipe recipe{kName, kFolder, definition, {{32, 20}, {128, 80}}, {{512, 320}}, TRUE};
  return chart_maker::Make(recipe, sourcesPath, dataFolder);
}

}  // namespace first_chart
