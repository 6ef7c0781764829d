#pragma once
// The program's first chart: southern England on the national grid, made by the tool
// make-first-chart from the geographic sources that tools/first_chart/extract_sources.py takes
// from packaged open data (coast, lakes and rivers of GSHHG, places of GeoNames). The chart
// covers eastings 100 to 700 km and northings 0 to 300 km in 100 km tiles of 1024 pixels.
//
// The result depends only on the sources: the backdrop tables carry a fixed edition time, so
// that making the chart twice gives the same bytes.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class ROroDocument;

namespace first_chart {

constexpr char kName[] = "Southern England";
constexpr char kFolder[] = "SEngland";
constexpr char kDefinition[] = "SEngland,0,(100000,0),(0,0),600000,300000,100000,100000,1024,1024";
// 2026-12-13 00:00 UTC, written into the tables' headers.
constexpr long long kEditionMilliseconds = 1797120000000LL;

// The authored backdrop tables, replacing the document's: the sublayer definitions (columns
// sublayer, model, display, keywords, import, colours, options, widths; one entry per map
// scale step in display and widths) and the colour schemes "track", "briefing" and "photo".
void FillTables(ROroDocument& document);

// Writes, below the data folder, "charts.ini" (the chart's section only), the chart's
// "Tiles/backdrop Z230b.lyr" and "Refdata" folder, and the "CHART", "Selection" key of
// "profile.ini" (made when absent, its other keys kept). Needs the application's projections
// and an active map document, whose backdrop tables it replaces. FALSE when the sources cannot
// be read or a file cannot be written.
BOOL Make(const CString& sourcesPath, const CString& dataFolder);
// The same over another grid of the national grid (a definition as kDefinition's).
BOOL Make(const CString& sourcesPath, const CString& dataFolder, const char* definition);

}  // namespace first_chart
