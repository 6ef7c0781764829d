// The text forms of a whole point, a latitude and a longitude side by side.
#include "geo/geo_coordinate.h"
#include "geo/geo_point.h"

namespace {

// The letter names the positive direction; a negative value comes out with the opposite one, so
// longitude -1.25 reads W1°15.000'.
FGeoCoordinate LatitudeOf(const FGeoPoint& point) { return FGeoCoordinate('N', point.GetLatitude()); }
FGeoCoordinate LongitudeOf(const FGeoPoint& point) { return FGeoCoordinate('E', point.GetLongitude()); }

}  // namespace

CString FGeoPoint::Format() const { return LatitudeOf(*this).Format() + "  " + LongitudeOf(*this).Format(); }

CString FGeoPoint::FormatWholeMinutes() const {
  return LatitudeOf(*this).FormatWholeMinutes() + "  " + LongitudeOf(*this).FormatWholeMinutes();
}

CString FGeoPoint::FormatDMSPair() const {
  return LatitudeOf(*this).FormatDMSFixed() + "," + LongitudeOf(*this).FormatDMSFixed();
}

// Built from FormatDMSPair, so a change to that layout shows here too. Replace acts on every
// comma, which suits a text whose only comma is the separator.
CString FGeoPoint::FormatDMSSpaced() const {
  CString text = FormatDMSPair();
  text.Replace(',', ' ');
  return text;
}

CString FGeoPoint::FormatDMSColons() const {
  return LatitudeOf(*this).FormatDMSColons() + " " + LongitudeOf(*this).FormatDMSColons();
}
