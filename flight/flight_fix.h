#pragma once
// FFlightFix: one fix of a flight as an object, read from a fix record or made by an importer,
// and written back into a 24-byte record (fix_record.h) when the flight stores it.
#include <algorithm>

#include "flight/fix_record.h"
#include "foundation/time_of_day.h"
#include "geo/geo_point.h"
#include "geo/grid_point.h"
#include "storage/record_table.h"

class CFlight;
class FFixCursor;

// Column ids of the fix browser that fixes answer.
inline constexpr int kFixColumnTime = 1254;
inline constexpr int kFixColumnPosition = 1255;
inline constexpr int kFixColumnAltitude = 1257;
// Altitude flags of fixes, cursors, flights and blocks.
inline constexpr int kAltitudeWithOffset = 1;
inline constexpr int kAltitudeInFeet = 2;
inline constexpr double kFeetPerMetre = 3.2808;

class FFlightFix : public FRecord {
 public:
  // The fix at the cursor; without a record everything stays undefined and the altitude is
  // -2147483648.0.
  explicit FFlightFix(const FFixCursor& cursor);
  // Everything undefined, altitude -2147483648.0 and no flight; a copy of the other when given.
  explicit FFlightFix(const FFlightFix* other = nullptr);
  // The fix of a raw record (record number 0); altitude 0 without a record.
  FFlightFix(CFlight* flight, const BYTE* record);
  // The importers' fix: no grid point yet.
  FFlightFix(CFlight* flight, const FGeoPoint& position, double altitude, const FTime& time);
  // The same of a defined time of day in seconds, made without copying a point's or a time's
  // texts (a reader's fixes come by the thousand): the time has no picture, so it writes as one
  // of the duration picture does.
  FFlightFix(CFlight* flight, double latitude, double longitude, double altitude, LONG seconds);
  // The same fix given anew in place, as that constructor makes it (the flight's append leaves
  // its messages, day and datum in a fix): a reader keeps one fix for its thousands of lines.
  // Inline, as a reader calls it for every fix.
  void SetImported(CFlight* flight, double latitude, double longitude, double altitude, LONG seconds) {
    // Field by field (assigning fresh parts cost four times the fix itself): an importer's fix
    // never gets a grid point, nor an id, name or text in its point or time, so what the append
    // changed is all there is to set again.
    SetRecordNumber(0);
    SetDuplicateMessage(0);
    SetSequenceMessage(0);
    flight_ = flight;
    position_.SetXY(longitude, latitude);
    altitude_ = altitude;
    time_.SetSeconds(seconds);
    time_.SetState(0);
  }
  FFlightFix(const FFlightFix&) = default;
  FFlightFix& operator=(const FFlightFix& other);
  ~FFlightFix() override = default;

  // An importer's fix whose altitude is settled after it was given.
  void SetAltitude(double altitude) { altitude_ = altitude; }
  CFlight* GetFlight() const { return flight_; }
  void SetFlight(CFlight* flight) { flight_ = flight; }
  // flags: kAltitudeWithOffset adds the flight's altitude offset, then kAltitudeInFeet converts.
  double GetAltitude(int flags) const;
  FGeoPoint GetPosition() const { return position_; }
  FGridPoint GetGridPoint() const { return gridPoint_; }
  void SetGridPoint(const FGridPoint& point) { gridPoint_ = point; }
  const FTime& GetFixTime() const { return time_; }
  BOOL IsTimeUndefined() const { return !time_.IsDefined(); }
  void AddSeconds(LONG seconds) { time_.AddSeconds(seconds); }
  void ConvertDatum(DWORD datum) { position_.ConvertFromDatum(datum); }
  // Same flight and same record number.
  BOOL IsSameFix(const FFlightFix& other) const;

  // The record's fields: the rounded grid point, longitude and latitude × 60000, the seconds and
  // the altitude clamped to int16 and rounded (IGC altitudes have five digits).
  FFixFields GetFixFields() const;
  // The fields written as a record; the address past its 24 bytes.
  BYTE* WriteRecord(BYTE* buffer) const;
  BOOL StoreFixed(BYTE* address) override { return WriteRecord(address) != nullptr; }

  // The flight's file name, a blank and the record's description.
  CString Describe() const override;
  // One trace line: description, time, position, grid point and altitude.
  CString Dump(const CString& detail) override;
  FDecimal* GetDecimal(int columnCode) const override;
  FTime GetTime(int columnCode) const override;
  CString GetString(int columnCode) const override;

 private:
  void ReadRecord(const BYTE* record);

  CFlight* flight_ = nullptr;
  FGeoPoint position_;
  FGridPoint gridPoint_;
  double altitude_ = 0;
  FTime time_;
};

// Inline, as the flight's append takes the fields of every imported fix.
[[gnu::always_inline]] inline FFixFields FFlightFix::GetFixFields() const {
  FFixFields fields;
  // An importer's fix has no grid point yet: its undefined coordinates are what the rounding
  // gives back, found by one test of the point.
  if (gridPoint_.GetX() == kUndefinedDecCoordinate && gridPoint_.GetY() == kUndefinedDecCoordinate) {
    fields.easting = fields.northing = static_cast<LONG>(kUndefinedDecCoordinate);
  } else {
    fields.easting = RoundFixField(gridPoint_.GetX());
    fields.northing = RoundFixField(gridPoint_.GetY());
  }
  fields.longitude = RoundFixField(position_.GetLongitude() * kFixUnitsPerDegree);
  fields.latitude = RoundFixField(position_.GetLatitude() * kFixUnitsPerDegree);
  fields.time = time_.GetSeconds();
  fields.altitude = static_cast<SHORT>(RoundFixField(std::clamp(altitude_, -32768.0, 32767.0)));
  return fields;
}
