#pragma once
// FGridPolylineList: an owning list of grid polylines that packs into one polyline with a list
// of point counts, and unpacks from them again (the track's interpolated curves are stored so).
#include <memory>

#include "foundation/pointer_list.h"

class FGridPolyline;
class FIntegerList;

class FGridPolylineList : public FObjectList {
 public:
  FGridPolylineList() = default;

  void AddPolyline(const FGridPolyline& polyline, const CString& name);
  // The polyline itself, not a copy, at the end.
  FGridPolyline& AddPolyline(std::unique_ptr<FGridPolyline> polyline);
  // A new empty polyline at the end, to be built in place.
  FGridPolyline& AddEmptyPolyline();
  // Appends every polyline's points (undefined ones left out) to the target and each
  // polyline's point count to the counts.
  void Combine(FGridPolyline& target, FIntegerList& counts) const;
  // One new polyline per count, holding the next that many points of the source; never reads
  // past the source's end.
  void Populate(const FGridPolyline& source, const FIntegerList& counts);
};
