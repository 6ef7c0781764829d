#pragma once
// FFlightBlock: a record block of a flight's fixes that keeps the geographic and grid
// rectangles and the altitude range of its fixes, so that bounds and proximity searches need
// not touch the records.
#include "flight/flight.h"
#include "flight/held_coordinates.h"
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
  const FGeoRect& GetGeoRect() const { return geoRect_; }
  const FGridRect& GetGridRect() const { return gridRect_; }

  // Both rectangles and the altitude range anew from the records; a progress step of the
  // block's record count to the main window.
  virtual void ComputeBounds();
  // Takes in the record at slot i (a fix just appended).
  void IncludeRecord(int i);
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

  // Takes the record's fix into the rectangle and the coordinates it holds.
  void IncludeGeoPoint(const BYTE* record);
  void IncludeGridPoint(const BYTE* record);

  FGeoRect geoRect_;
  // In stored units: 1/60000 degree, and grid units.
  FHeldCoordinates geoHeld_;
  FGridRect gridRect_;
  FHeldCoordinates gridHeld_;
  LONG lowAltitude_ = static_cast<LONG>(0x80000000u);
  LONG highAltitude_ = static_cast<LONG>(0x80000000u);
};
