#pragma once
// The 24-byte fix record, the same in memory and in the flight file: easting and northing in
// metres, longitude and latitude in 1/60000 degree, the time in seconds (86400 and more after
// midnight), the altitude in metres as int16, two zero bytes; all little-endian.
#include "foundation/little_endian.h"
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

inline FGeoPoint FixRecordGeoPoint(const BYTE* record) {
  return FGeoPoint(FixRecordLong(record, kFixLatitude) / kFixUnitsPerDegree,
                   FixRecordLong(record, kFixLongitude) / kFixUnitsPerDegree);
}

inline FGridPoint FixRecordGridPoint(const BYTE* record) {
  return FGridPoint(FixRecordLong(record, kFixEasting), FixRecordLong(record, kFixNorthing));
}
