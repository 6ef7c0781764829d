#pragma once
// FFlightBlock: a record block of a flight's fixes that keeps the bounds of their geographic and
// grid coordinates and their altitude range, so that bounds and proximity searches need not
// touch the records.
#include "flight/fix_record.h"
#include "flight/flight.h"
#include "flight/stored_bounds.h"
#include "foundation/time_of_day.h"
#include "geo/geo_rect.h"
#include "geo/grid_rect.h"
#include "storage/record_block.h"

class FProjection;

class FFlightBlock : public FRecordBlock {
 public:
  FFlightBlock(CFlight* flight, const FRecordBlock* templateBlock, LONG position);
  ~FFlightBlock() override = default;

  CFlight* GetFlight() const { return static_cast<CFlight*>(GetTable()); }
  // Undefined while the block holds no fix (no projected fix for the grid).
  FGeoRect GetGeoRect() const;
  FGridRect GetGridRect() const;

  // Both rectangles and the altitude range anew from the records; a progress step of the
  // block's record count to the main window.
  virtual void ComputeBounds();
  // Takes in the record at slot i.
  void IncludeRecord(int i);
  // Takes in a fix just appended, from the fields its record was written from.
  void IncludeFix(const FFixFields& fix);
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
  // An unprojected fix's undefined grid point is left out.
  void IncludeGridPoint(LONG easting, LONG northing);

  // Longitude and latitude.
  FStoredBounds geoBounds_;
  // Easting and northing.
  FStoredBounds gridBounds_;
  LONG lowAltitude_ = static_cast<LONG>(0x80000000u);
  LONG highAltitude_ = static_cast<LONG>(0x80000000u);
};
