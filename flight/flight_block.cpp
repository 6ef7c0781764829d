#include "flight/flight_block.h"

#include <algorithm>

#include "flight/fix_record.h"
#include "flight/flight_fix.h"
#include "foundation/main_window_progress.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "geo/projection.h"

namespace {

constexpr LONG kNoBlockAltitude = static_cast<LONG>(0x80000000u);

}  // namespace

FFlightBlock::FFlightBlock(CFlight* flight, const FRecordBlock* templateBlock, LONG position)
    : FRecordBlock(flight, templateBlock, position) {}

void FFlightBlock::ResetBounds() {
  geoRect_.SetUndefined();
  geoHeld_.Forget();
  gridRect_.Clear();
  gridHeld_.Forget();
  lowAltitude_ = highAltitude_ = kNoBlockAltitude;
}

void FFlightBlock::IncludeRecord(int i) {
  const BYTE* record = i >= 0 && i < GetCount() ? AddressRecord(i) : nullptr;
  if (!record) return;
  if (!geoHeld_.Holds(FixRecordLong(record, kFixLongitude), FixRecordLong(record, kFixLatitude))) IncludeGeoPoint(record);
  if (!gridHeld_.Holds(FixRecordLong(record, kFixEasting), FixRecordLong(record, kFixNorthing))) IncludeGridPoint(record);
  const LONG altitude = FixRecordAltitude(record);
  if (lowAltitude_ == kNoBlockAltitude || altitude < lowAltitude_) lowAltitude_ = altitude;
  if (highAltitude_ == kNoBlockAltitude || altitude > highAltitude_) highAltitude_ = altitude;
}

void FFlightBlock::IncludeGeoPoint(const BYTE* record) {
  const FGeoPoint point = FixRecordGeoPoint(record);
  if (point.IsUndefined()) return;
  geoRect_.Include(point);
  geoHeld_.Take(FixRecordLong(record, kFixLongitude), FixRecordLong(record, kFixLatitude));
}

void FFlightBlock::IncludeGridPoint(const BYTE* record) {
  // An unprojected fix's undefined grid point leaves the rectangle as it is, and is never held.
  const FGridPoint point = FixRecordGridPoint(record);
  if (point.IsUndefined()) return;
  gridRect_.Include(point);
  gridHeld_.Take(FixRecordLong(record, kFixEasting), FixRecordLong(record, kFixNorthing));
}

void FFlightBlock::ComputeBounds() {
  ResetBounds();
  for (int i = 0; i < GetCount(); ++i) IncludeRecord(i);
  SendProgressStep(GetCount());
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
  if (lowAltitude_ == kNoBlockAltitude) return range;
  const auto convert = [this, flags](LONG altitude) {
    double value = altitude;
    if ((flags & kAltitudeWithOffset) && GetFlight()) value += GetFlight()->GetAltitudeOffset();
    if (flags & kAltitudeInFeet) value *= kFeetPerMetre;
    return static_cast<LONG>(RoundToNearestInt(value));
  };
  range.Include(convert(lowAltitude_));
  range.Include(convert(highAltitude_));
  return range;
}

void FFlightBlock::ComputeGridPoints(const FProjection& projection) {
  gridRect_.Clear();
  gridHeld_.Forget();
  for (int i = 0; i < GetCount(); ++i) {
    BYTE* record = AddressRecord(i);
    const FGridPoint point = projection.GeoToGrid(FixRecordGeoPoint(record));
    PutFixRecordLong(record, kFixEasting, static_cast<LONG>(point.GetX()));
    PutFixRecordLong(record, kFixNorthing, static_cast<LONG>(point.GetY()));
    IncludeGridPoint(record);
  }
  ClearWritten();
}

void FFlightBlock::ComputeGeoPoints(const FProjection& projection) {
  geoRect_.SetUndefined();
  geoHeld_.Forget();
  for (int i = 0; i < GetCount(); ++i) {
    BYTE* record = AddressRecord(i);
    const FGeoPoint point = projection.GridToGeo(FixRecordGridPoint(record));
    PutFixRecordLong(record, kFixLongitude, RoundToNearestInt(point.GetLongitude() * kFixUnitsPerDegree));
    PutFixRecordLong(record, kFixLatitude, RoundToNearestInt(point.GetLatitude() * kFixUnitsPerDegree));
    IncludeGeoPoint(record);
  }
  ClearWritten();
}
