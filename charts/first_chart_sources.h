#pragma once
// The geographic sources of the first chart, as tools/first_chart/extract_sources.py writes
// them: lines of "polygon <kind>" or "line <kind>" followed by one "<longitude> <latitude>" per
// line, and "place <population> <longitude> <latitude> <name>" lines; "#" starts a comment.
#include <vector>

#include "geo/geo_point.h"
#include "platform/core/cstring.h"

namespace first_chart {

// A shape's point as read: the world's sources are some 80,000 of them.
struct SourcePoint {
  double longitude;
  double latitude;
};

struct SourceShape {
  CString kind;  // "land", "lake", "river1" ... "river4"
  BOOL closed = FALSE;
  std::vector<SourcePoint> points;
};

struct SourcePlace {
  long long population = 0;
  FGeoPoint point;
  CString name;
};

struct Sources {
  std::vector<SourceShape> shapes;
  std::vector<SourcePlace> places;
};

// FALSE when the file cannot be read or a line is not of the form above.
BOOL ReadSources(const CString& path, Sources& sources);

}  // namespace first_chart
