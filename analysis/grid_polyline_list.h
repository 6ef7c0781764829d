#pragma once
// FGridPolylineList: an owning list of grid polylines that packs into one polyline with a list
// of point counts, and unpacks from them again (the track's interpolated curves are stored so).
//
// The polylines live in the list's own store, cut in blocks, not one heap object each: a track
// adds one per fix, and scattered small blocks cost more to reach and to free than the work on
// them. So the list owns them without deleting them one by one: it hands none out for deleting
// (DeleteElement is refused), and RemoveAll drops them all.
#include <deque>
#include <memory>

#include "foundation/pointer_list.h"
#include "geo/grid_polyline.h"

class FIntegerList;

class FGridPolylineList : public FObjectList {
 public:
  FGridPolylineList();
  FGridPolylineList(const FGridPolylineList&) = delete;
  FGridPolylineList& operator=(const FGridPolylineList&) = delete;
  ~FGridPolylineList() override;

  int RemoveAll() override;

  void AddPolyline(const FGridPolyline& polyline, const CString& name);
  // The polyline's points and identity, taken over, at the end.
  FGridPolyline& AddPolyline(std::unique_ptr<FGridPolyline> polyline);
  // A new empty polyline at the end, to be built in place.
  FGridPolyline& AddEmptyPolyline();
  // Appends every polyline's points (undefined ones left out) to the target and each
  // polyline's point count to the counts.
  void Combine(FGridPolyline& target, FIntegerList& counts) const;
  // One new polyline per count, holding the next that many points of the source; never reads
  // past the source's end.
  void Populate(const FGridPolyline& source, const FIntegerList& counts);

 private:
  // Grows at its end only, so the list's pointers into it stay valid.
  std::deque<FGridPolyline> store_;
};
