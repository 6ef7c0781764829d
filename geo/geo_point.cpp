/*
 * Builds geographic points and computes distance, bearing and export text from them. Longitude is
 * held in x_ and latitude in y_, both in degrees, while texts and arrays mostly put latitude
 * first. An undefined point gets a special answer from the calculations, so callers have to test
 * for it.
 */
#include "geo/geo_point.h"

#include <cmath>

#include "foundation/csv_list.h"
#include "foundation/digit_picture.h"
#include "foundation/reporting.h"
#include "foundation/setting_numbers.h"
#include "geo/angle.h"
#include "messages/run_log.h"
#include "messages/str_edit.h"

namespace {

constexpr double kArcSecond = 0.0002777777777777778;

// A number read from the front of a coordinate text: decimal forms only, 0 when none.
double ReadCoordinateNumber(const CString& text) { return ReadSettingNumber(text); }

}  // namespace

FGeoPoint::FGeoPoint(const FGeoPoint& point, const CString& name) {
  *this = point;
  // An empty name leaves the name as the assignment left it.
  if (!name.IsEmpty()) Name = name;
}

// Latitude is the first field: "52.5,-1.25" sets y_ to 52.5 and x_ to -1.25.
FGeoPoint::FGeoPoint(const CString& text) {
  const FCSVList parts(StrTrimmed(text), TRUE);
  y_ = ReadCoordinateNumber(parts.GetAt(0));
  x_ = ReadCoordinateNumber(parts.GetAt(1));
}

FGeoPoint& FGeoPoint::operator=(const FGeoPoint& other) {
  if (this != &other) {
    FDecPoint::operator=(other);
    // The error code is copied by hand beside the base part; a member added to this class needs
    // its own line here.
    errorCode_ = other.errorCode_;
  }
  return *this;
}

void FGeoPoint::SetError(DWORD code) {
  x_ = kUndefinedDecCoordinate;
  y_ = kUndefinedDecCoordinate;
  errorCode_ = code;
}

// Haversine great-circle distance on a sphere, in metres. A real distance is never negative, so -1
// marks an undefined end.
double FGeoPoint::DistanceTo(const FGeoPoint& other) const {
  if (IsUndefined() || other.IsUndefined()) return -1;
  const double dLon = (x_ - other.x_) / 2 * kRadiansPerDegree;
  const double dLat = (y_ - other.y_) / 2 * kRadiansPerDegree;
  const double sinLat = std::sin(dLat);
  const double sinLon = std::sin(dLon);
  const double a =
      sinLat * sinLat + std::cos(y_ * kRadiansPerDegree) * std::cos(other.y_ * kRadiansPerDegree) * sinLon * sinLon;
  // Rounding can lift a nearly antipodal pair just past 1; that is half the circumference, not 0.
  const double r = std::fmin(std::sqrt(a), 1.0);
  return 2 * std::asin(r) * kEarthRadiusMetres;
}

// Initial great-circle bearing, with both arguments divided by the cosine of the second latitude,
// hence the tangent. Due north also gives 0, so 0 alone does not reveal an undefined point.
double FGeoPoint::BearingTo(const FGeoPoint& other) const {
  if (IsUndefined() || other.IsUndefined()) return 0;
  const double lat1 = y_ * kRadiansPerDegree;
  const double lat2 = other.y_ * kRadiansPerDegree;
  const double dLon = (other.x_ - x_) * kRadiansPerDegree;
  return Atan2OrZero(std::sin(dLon), std::cos(lat1) * std::tan(lat2) - std::sin(lat1) * std::cos(dLon));
}

// Compares each axis in degrees, strictly below 1/3600, and not the distance on the ground.
BOOL FGeoPoint::IsWithinArcSecond(const FGeoPoint& other) const {
  return std::fabs(y_ - other.y_) < kArcSecond && std::fabs(x_ - other.x_) < kArcSecond;
}

void FGeoPoint::GetLatLon(double latLon[2]) const {
  latLon[0] = y_;
  latLon[1] = x_;
}

CString FGeoPoint::GetKMLString(LONG altitude) const {
  if (IsUndefined()) {
    ReportLogic("GeoPnt:GetKMLStr:E001", CString());
    return CString();
  }
  // KML wants longitude before latitude, the reverse of GetLatLon.
  CString text = FormatByPicture(x_, "9990.099999");
  text += ",";
  text += FormatByPicture(y_, "9990.099999");
  // An altitude of 0 is written; only the undefined value drops the third field.
  if (altitude != kUndefinedAltitude) {
    CString part;
    part.Format(",%d", static_cast<int>(altitude));
    text += part;
  }
  return text;
}
