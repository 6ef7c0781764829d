#pragma once
// The track analysis' interpolation polylines, copied out of their list by position so that
// tests index them.
#include <vector>

#include "analysis/track_analysis.h"
#include "geo/grid_polyline.h"

inline std::vector<FGridPolyline> InterpolationCopies(const FTrackAnalysis& analysis) {
  std::vector<FGridPolyline> copies;
  const FGridPolylineList& list = analysis.GetInterpolations();
  for (POSITION pos = list.GetHeadPosition(); pos;)
    copies.push_back(*static_cast<const FGridPolyline*>(FPointerList::ElementAt(list.GetNext(pos))));
  return copies;
}
