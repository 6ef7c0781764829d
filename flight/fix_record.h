#pragma once
// The 24-byte fix record, the same in memory and in the flight file: easting and northing in
// metres, longitude and latitude in 1/60000 degree, the time in seconds (86400 and more after
// midnight), the altitude in metres as int16, two zero bytes; all little-endian.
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

inline LONG FixRecordLong(const BYTE* record, int offset) {
  const BYTE* at = record + offset;
  return static_cast<LONG>(static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 |
                           static_cast<DWORD>(at[2]) << 16 | static_cast<DWORD>(at[3]) << 24);
}

inline SHORT FixRecordAltitude(const BYTE* record) {
  return static_cast<SHORT>(static_cast<WORD>(record[kFixAltitude] | record[kFixAltitude + 1] << 8));
}

inline void PutFixRecordLong(BYTE* record, int offset, LONG value) {
  const DWORD bits = static_cast<DWORD>(value);
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<BYTE>(bits >> (8 * i));
}

inline void PutFixRecordAltitude(BYTE* record, SHORT value) {
  const WORD bits = static_cast<WORD>(value);
  record[kFixAltitude] = static_cast<BYTE>(bits);
  record[kFixAltitude + 1] = static_cast<BYTE>(bits >> 8);
}

inline FGeoPoint FixRecordGeoPoint(const BYTE* record) {
  return FGeoPoint(FixRecordLong(record, kFixLatitude) / kFixUnitsPerDegree,
                   FixRecordLong(record, kFixLongitude) / kFixUnitsPerDegree);
}

inline FGridPoint FixRecordGridPoint(const BYTE* record) {
  return FGridPoint(FixRecordLong(record, kFixEasting), FixRecordLong(record, kFixNorthing));
}
