#pragma once
// FKMLZoneTour: the first part of a leg's tour, the way through the previous task point's zone:
// from the fix at which that point was achieved to the last fix inside its zone, reduced to its
// doglegs, with its corners cut. Leg 0 holds only the take-off fix, leg 1 the start's fix and the
// landing leg (-1) the last achieved point's fix.
#include "kml/kml_polyline.h"

class CFlight;
class FDWORDList;
class FIndexRange;
class FTask;

class FKMLZoneTour : public FKMLPolyline {
 public:
  FKMLZoneTour(CFlight* flight, const FTask* task, LONG leg);

  DWORD GetZoneExitFix() const { return zoneExitFix_; }
  // Appends the zone part; the fix at which the glider left the zone (or the leg's single fix),
  // 0 when nothing was appended.
  DWORD Populate();
  // Inserts into the ascending list the fixes of the range at which the track turns 75 m or more
  // off the line between the range's ends, searching either side of each but not the analysis
  // result that holds it.
  void FindDoglegs(FDWORDList& doglegs, const FIndexRange& range) const;

 protected:
  // The fix's grid point with its altitude (offset included) truncated to whole metres.
  void AddFix(DWORD fixIndex);

  CFlight* flight_;
  const FTask* task_;
  LONG leg_;
  DWORD zoneExitFix_ = 0;
};
