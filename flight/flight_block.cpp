/*
 * Keeps a block's bounds in step with the fix records it holds. Bounds gather in the stored
 * integer units as fixes are taken in, and are converted to degrees, feet or rectangles only when
 * asked for. Taking in a fix can only widen them, so code that changes records in place first
 * forgets the bounds concerned and gathers them again in the same pass. The two projection passes
 * each derive one coordinate pair from the other and rebuild that pair's bounds alone.
 */
#include "flight/flight_block.h"

#include <algorithm>

#include "flight/fix_record.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "geo/geometry_constants.h"
#include "geo/projection.h"

FFlightBlock::FFlightBlock(CFlight* flight, const FRecordBlock* templateBlock, LONG position)
    : FRecordBlock(flight, templateBlock, position) {}

void FFlightBlock::ResetBounds() {
  geoBounds_.Forget();
  gridBounds_.Forget();
  lowAltitude_ = kNoLowAltitude;
  highAltitude_ = kNoHighAltitude;
}

CFlight* FFlightBlock::GetFlight() const { return static_cast<CFlight*>(GetTable()); }

FGeoRect FFlightBlock::GetGeoRect() const {
  if (geoBounds_.IsEmpty()) return FGeoRect();
  // North-west corner first; the least stored value gives the least degrees, as each is the
  // value divided by the same number.
  return FGeoRect(FGeoPoint(geoBounds_.GetHighY() / kFixUnitsPerDegree, geoBounds_.GetLowX() / kFixUnitsPerDegree),
                  FGeoPoint(geoBounds_.GetLowY() / kFixUnitsPerDegree, geoBounds_.GetHighX() / kFixUnitsPerDegree));
}

FGridRect FFlightBlock::GetGridRect() const {
  if (gridBounds_.IsEmpty()) return FGridRect();
  // The corners go in north-west first, as in GetGeoRect: least easting with greatest northing,
  // then the opposite pair.
  return FGridRect(gridBounds_.GetLowX(), gridBounds_.GetHighY(), gridBounds_.GetHighX(), gridBounds_.GetLowY());
}

void FFlightBlock::IncludeRecord(int i) {
  // A slot outside the block, or one without a record, is passed over and leaves the bounds as
  // they were.
  if (i >= 0 && i < GetCount())
    if (const BYTE* record = AddressRecord(i)) IncludeFix(ReadFixRecord(record));
}

void FFlightBlock::ComputeBounds() {
  ResetBounds();
  for (int i = 0; i < GetCount(); ++i) IncludeRecord(i);
}

void FFlightBlock::ZeroAltitudesFrom(int slot) {
  // Only the altitude range starts afresh, as the coordinates stay untouched. Altitudes 300, 450
  // and 500 with slot 1 become 300, 0 and 0, giving the range 0 to 300.
  lowAltitude_ = kNoLowAltitude;
  highAltitude_ = kNoHighAltitude;
  for (int i = 0; i < GetCount(); ++i) {
    BYTE* record = AddressRecord(i);
    if (i >= slot) PutFixRecordAltitude(record, 0);
    const LONG altitude = FixRecordAltitude(record);
    lowAltitude_ = std::min(lowAltitude_, altitude);
    highAltitude_ = std::max(highAltitude_, altitude);
  }
  ClearWritten();
}

FTime FFlightBlock::GetEndTime() const {
  if (GetCount() == 0) {
    ReportLogic("FliBlk:EndTim:E001", Describe());
    return FTime();
  }
  return FTime::FromSeconds(FixRecordLong(GetLastRecord(), kFixTime));
}

FAltitudeRange FFlightBlock::GetAltitudeRange(int flags) const {
  FAltitudeRange range;
  // Low above high means no fix was taken in; without this test the two limit values would be
  // converted as if they were altitudes.
  if (lowAltitude_ > highAltitude_) return range;
  const auto convert = [this, flags](LONG altitude) {
    double value = altitude;
    // The offset is added in metres, before the change to feet, and rounding comes once at the
    // end: 100 m with an offset of 20 and both flags gives 120 m, about 393.7, so 394 feet.
    if ((flags & kAltitudeWithOffset) && GetFlight()) value += GetFlight()->GetAltitudeOffset();
    if (flags & kAltitudeInFeet) value *= kFeetPerMetre;
    return static_cast<LONG>(RoundToNearestInt(value));
  };
  range.Include(convert(lowAltitude_));
  range.Include(convert(highAltitude_));
  return range;
}

void FFlightBlock::ComputeGridPoints(const FProjection& projection) {
  gridBounds_.Forget();
  for (int i = 0; i < GetCount(); ++i) {
    BYTE* record = AddressRecord(i);
    const FGridPoint point = projection.GeoToGrid(FixRecordGeoPoint(record));
    const auto easting = static_cast<LONG>(point.GetX());
    const auto northing = static_cast<LONG>(point.GetY());
    PutFixRecordLong(record, kFixEasting, easting);
    PutFixRecordLong(record, kFixNorthing, northing);
    // The bounds take the truncated integers just stored, not the projection's fractions, so they
    // agree with the records.
    IncludeGridPoint(easting, northing);
  }
  ClearWritten();
}

void FFlightBlock::ComputeGeoPoints(const FProjection& projection) {
  geoBounds_.Forget();
  for (int i = 0; i < GetCount(); ++i) {
    BYTE* record = AddressRecord(i);
    const FGeoPoint point = projection.GridToGeo(FixRecordGridPoint(record));
    // This reverses the division in GetGeoRect; rounding, unlike truncation, keeps the stored
    // value within half a unit of the projected one.
    const LONG longitude = RoundToNearestInt(point.GetLongitude() * kFixUnitsPerDegree);
    const LONG latitude = RoundToNearestInt(point.GetLatitude() * kFixUnitsPerDegree);
    PutFixRecordLong(record, kFixLongitude, longitude);
    PutFixRecordLong(record, kFixLatitude, latitude);
    geoBounds_.Take(longitude, latitude);
  }
  ClearWritten();
}
