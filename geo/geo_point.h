#pragma once
// FGeoPoint: a geographic position, x the longitude and y the latitude in degrees (east and
// north positive), with the identity of an item and an error code: 0 for a good point, else the
// string id of the message that says why reading it from text failed. The code travels with
// copies and is never stored in a record buffer.
//
// Distance and course are great-circle values on a sphere of 6371000 m; everything else treats
// longitude and latitude as plane coordinates.
#include "geo/dec_point.h"

class FBuffer;
class FFieldList;

// The mean Earth radius of distances and courses.
constexpr double kEarthRadiusMetres = 6371000.0;
// Degrees to radians with the system's pi.
constexpr double kRadiansPerDegree = kPi / 180.0;
// The undefined integer: an altitude that is left out of a KML coordinate.
constexpr LONG kUndefinedAltitude = static_cast<LONG>(0x80000000u);

class FGeoPoint : public FDecPoint {
 public:
  // The undefined point.
  FGeoPoint() = default;
  FGeoPoint(double latitude, double longitude, const CString& name)
      : FDecPoint(longitude, latitude, 0, name) {}
  FGeoPoint(double latitude, double longitude, LONG id = 0) : FDecPoint(longitude, latitude, id) {}
  // A copy; a non-empty name replaces the copied one.
  FGeoPoint(const FGeoPoint& point, const CString& name);
  // "(latitude,longitude)"; a missing part or one without a number reads as 0.
  explicit FGeoPoint(const CString& text);
  // The plane point's item part, its x as longitude and its y as latitude; error code 0.
  explicit FGeoPoint(const FDecPoint& point) : FDecPoint(point) {}
  FGeoPoint(const FGeoPoint&) = default;
  FGeoPoint& operator=(const FGeoPoint& other);
  ~FGeoPoint() override = default;

  static FGeoPoint Undefined() { return FGeoPoint(); }

  double GetLatitude() const { return y_; }
  double GetLongitude() const { return x_; }
  DWORD GetError() const { return errorCode_; }
  // Undefined, with the code; identifier and name kept.
  void SetError(DWORD code);

  // Metres along the great circle; -1 when either point is undefined.
  double DistanceTo(const FGeoPoint& other) const;
  // The initial course to the other point, radians clockwise from north in -pi..pi; 0 when
  // either point is undefined or they coincide.
  double BearingTo(const FGeoPoint& other) const;
  // Both latitudes and longitudes less than one second of arc apart.
  BOOL IsWithinArcSecond(const FGeoPoint& other) const;
  // Within the geographic bounds of the Mercator projection (id 2), edges included; false
  // without one.
  BOOL IsInMercatorBounds() const;
  // A point recorded in OSGB36 (datum 32, low 16 bits) becomes the WGS84 point of the
  // national grid's conversion (id 0), with identifier 0 and no name unless it lies outside
  // that projection's bounds; points of any other datum, or without the projection, stay.
  void ConvertFromDatum(DWORD datum);
  // Latitude into the first double, longitude into the second: the layout that opens a
  // waypoint record.
  void GetLatLon(double latLon[2]) const;

  // "lon,lat[,alt]", six decimals at most; no altitude for kUndefinedAltitude. Empty (with a
  // logic error) for an undefined point.
  CString GetKMLString(LONG altitude) const;

  // Texts of the latitude and the longitude (FGeoCoordinate): "N52°30.500'  W1°15.000'",
  // "N52°30'  W1°15'", "523015N,0011530W", "523015N 0011530W" and "52:30:15 N 001:15:30 W".
  CString Format() const;
  CString FormatWholeMinutes() const;
  CString FormatDMSPair() const;
  CString FormatDMSSpaced() const;
  CString FormatDMSColons() const;

  // The latitude and longitude fields of the named format of the application's dictionary;
  // 1, or 0 when the format is missing or a field fails (the failure reported).
  int Assign(FBuffer* buffer, const CString& formatName) const;
  int Extract(FBuffer* buffer, const CString& formatName);

 private:
  DWORD errorCode_ = 0;
};
