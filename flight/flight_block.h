#pragma once
// FFlightBlock: a record block of a flight's fixes that keeps the bounds of their geographic and
// grid coordinates and their altitude range, so that bounds and proximity searches need not
// touch the records.
#include <limits>

#include "flight/fix_record.h"
#include "flight/stored_bounds.h"
#include "foundation/time_of_day.h"
#include "geo/altitude_range.h"
#include "geo/geo_rect.h"
#include "geo/geometry_constants.h"
#include "geo/grid_rect.h"
#include "storage/record_block.h"

class CFlight;
class FProjection;

class FFlightBlock : public FRecordBlock {
 public:
  FFlightBlock(CFlight* flight, const FRecordBlock* templateBlock, LONG position);
  ~FFlightBlock() override = default;

  CFlight* GetFlight() const;
  // Undefined while the block holds no fix (no projected fix for the grid).
  FGeoRect GetGeoRect() const;
  FGridRect GetGridRect() const;

  // Both rectangles and the altitude range anew from the records; a progress step of the
  // block's record count to the main window.
  virtual void ComputeBounds();
  // Takes in the record at slot i.
  void IncludeRecord(int i);
  // Takes in a fix just appended, from the fields its record was written from. Inline, as every
  // imported fix comes through it.
  void IncludeFix(const FFixFields& fix) {
    // A stored longitude or latitude is never the undefined coordinate (at most 35,792 degrees).
    geoBounds_.Take(fix.longitude, fix.latitude);
    IncludeGridPoint(fix.easting, fix.northing);
    if (fix.altitude < lowAltitude_) lowAltitude_ = fix.altitude;
    if (fix.altitude > highAltitude_) highAltitude_ = fix.altitude;
  }
  // The records from slot on at altitude 0, the block's altitude range taken anew.
  void ZeroAltitudesFrom(int slot);
  // The time of the last record; an empty block is a logic error and gives the undefined time.
  FTime GetEndTime() const;
  // flags 1: with the flight's altitude offset; 2: in feet. Rounded half away from zero.
  FAltitudeRange GetAltitudeRange(int flags) const;
  // Every record's grid coordinates through the projection, truncated toward zero.
  void ComputeGridPoints(const FProjection& projection);
  // Every record's longitude and latitude from its grid coordinates through the projection.
  void ComputeGeoPoints(const FProjection& projection);

 private:
  void ResetBounds();
  // An unprojected fix's undefined grid point is left out (IsUndefinedDecCoordinate of the
  // integers, compared as integers).
  void IncludeGridPoint(LONG easting, LONG northing) {
    constexpr auto kUndefined = static_cast<LONG>(kUndefinedDecCoordinate);
    if (easting <= kUndefined || northing <= kUndefined) return;
    gridBounds_.Take(easting, northing);
  }

  // Longitude and latitude.
  FStoredBounds geoBounds_;
  // Easting and northing.
  FStoredBounds gridBounds_;
  // Without a fix the least altitude is above the greatest, so that the first fix replaces both
  // without a test of its own.
  static constexpr LONG kNoLowAltitude = std::numeric_limits<LONG>::max();
  static constexpr LONG kNoHighAltitude = std::numeric_limits<LONG>::min();
  LONG lowAltitude_ = kNoLowAltitude;
  LONG highAltitude_ = kNoHighAltitude;
};
