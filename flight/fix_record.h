#pragma once
// The 24-byte fix record, the same in memory and in the flight file: easting and northing in
// metres, longitude and latitude in 1/60000 degree, the time in seconds (86400 and more after
// midnight), the altitude in metres as int16, two zero bytes; all little-endian.
#include <climits>
#include <cmath>

#include "foundation/little_endian.h"
#include "foundation/rounded_division.h"
#include "geo/geo_point.h"
#include "geo/grid_point.h"
#include "platform/core/types.h"

inline constexpr int kFixRecordLength = 24;
inline constexpr int kFixEasting = 0;
inline constexpr int kFixNorthing = 4;
inline constexpr int kFixLongitude = 8;
inline constexpr int kFixLatitude = 12;
inline constexpr int kFixTime = 16;
inline constexpr int kFixAltitude = 20;
// Degrees to the stored unit.
inline constexpr double kFixUnitsPerDegree = 60000.0;

inline LONG FixRecordLong(const BYTE* record, int offset) { return static_cast<LONG>(GetLe32(record + offset)); }

inline SHORT FixRecordAltitude(const BYTE* record) { return static_cast<SHORT>(GetLe16(record + kFixAltitude)); }

inline void PutFixRecordLong(BYTE* record, int offset, LONG value) {
  PutLe32(record + offset, static_cast<DWORD>(value));
}

inline void PutFixRecordAltitude(BYTE* record, SHORT value) {
  PutLe16(record + kFixAltitude, static_cast<WORD>(value));
}

// A value rounded to its stored field: RoundToNearestInt's integer (half away from zero,
// saturated at the ends of int, 0 for NaN) in fewer steps, as every fix stored rounds five values.
// x plus 0.5 with x's sign is the sum RoundToNearestInt truncates (for a zero both give 0); a
// sum below 2^31 either way truncates alike (from INT_MAX up to 2^31 to INT_MAX, as it saturates;
// an unprojected fix's undefined grid coordinate, -2147483647, stays on this way), and NaN,
// infinities and the ends take its way.
inline LONG RoundFixField(double x) {
  const double away = x + std::copysign(0.5, x);
  if (std::fabs(away) < 2147483648.0) return static_cast<LONG>(away);
  return RoundToNearestInt(x);
}

// A record's fields as numbers: what WriteFixRecord stores and ReadFixRecord gives back.
struct FFixFields {
  LONG easting = 0;
  LONG northing = 0;
  LONG longitude = 0;
  LONG latitude = 0;
  LONG time = 0;
  SHORT altitude = 0;
};

inline FFixFields ReadFixRecord(const BYTE* record) {
  return {FixRecordLong(record, kFixEasting),   FixRecordLong(record, kFixNorthing), FixRecordLong(record, kFixLongitude),
          FixRecordLong(record, kFixLatitude), FixRecordLong(record, kFixTime),     FixRecordAltitude(record)};
}

// All 24 bytes, the two after the altitude zero.
inline void WriteFixRecord(BYTE* record, const FFixFields& fields) {
  PutFixRecordLong(record, kFixEasting, fields.easting);
  PutFixRecordLong(record, kFixNorthing, fields.northing);
  PutFixRecordLong(record, kFixLongitude, fields.longitude);
  PutFixRecordLong(record, kFixLatitude, fields.latitude);
  PutFixRecordLong(record, kFixTime, fields.time);
  PutFixRecordAltitude(record, fields.altitude);
  PutLe16(record + kFixAltitude + 2, 0);
}

inline FGeoPoint FixRecordGeoPoint(const BYTE* record) {
  return FGeoPoint(FixRecordLong(record, kFixLatitude) / kFixUnitsPerDegree,
                   FixRecordLong(record, kFixLongitude) / kFixUnitsPerDegree);
}

inline FGridPoint FixRecordGridPoint(const BYTE* record) {
  return FGridPoint(FixRecordLong(record, kFixEasting), FixRecordLong(record, kFixNorthing));
}
