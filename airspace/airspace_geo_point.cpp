/*
 * Turns a latitude text and a longitude text into grid-independent x and y degrees, latitude
 * first. The given field value is set as the error first and stays there on success, while the
 * first failing check ends the work through Fail.
 */
#include "airspace/airspace_geo_point.h"

#include "airspace/string_ids.h"
#include "foundation/string_list.h"
#include "geo/geo_coordinate.h"

namespace {

// Degrees, minutes and seconds in fixed widths, the hemisphere letter last.
constexpr int kFixedDmsLetterLast = 5;
// The letter counts: "512830N" has 7 characters and "0002741W" has 8. Longer texts pass this test
// and are left to the parser.
constexpr int kLeastLatitudeLength = 7;
constexpr int kLeastLongitudeLength = 8;

}  // namespace

FAirspaceGeoPoint::FAirspaceGeoPoint(const FStringList& texts, DWORD field) {
  SetError(field);
  const CString latitudeText = texts.GetAt(0);
  if (latitudeText.GetLength() < kLeastLatitudeLength) {
    Fail(kIdsInvalidLatitudeText);
    return;
  }
  const FGeoCoordinate latitude = FGeoCoordinate::ParseLatitude(latitudeText, kFixedDmsLetterLast);
  if (latitude.GetError()) {
    Fail(latitude.GetError());
    return;
  }
  y_ = latitude.GetValue();
  const CString longitudeText = texts.GetAt(1);
  if (longitudeText.GetLength() < kLeastLongitudeLength) {
    Fail(kIdsInvalidLongitudeText);
    return;
  }
  const FGeoCoordinate longitude = FGeoCoordinate::ParseLongitude(longitudeText, kFixedDmsLetterLast);
  if (longitude.GetError()) {
    Fail(longitude.GetError());
    return;
  }
  x_ = longitude.GetValue();
}

// Resets both coordinates, since a latitude may already be in y_ when the longitude fails.
void FAirspaceGeoPoint::Fail(DWORD messageId) {
  x_ = kUndefinedDecCoordinate;
  y_ = kUndefinedDecCoordinate;
  SetError(messageId);
}
