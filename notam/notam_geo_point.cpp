#include "notam/notam_geo_point.h"

#include <cctype>

#include "geo/geo_coordinate.h"
#include "messages/str_numeric.h"
#include "messages/str_search.h"

namespace {

// Fixed-width degrees, minutes and seconds, sense letter first, and the same with decimal
// minutes; the sense letter last adds 4.
constexpr int kFixedSeconds = 1;
constexpr int kFixedDecimalMinutes = 17;
constexpr int kSenseLast = 4;
// The earliest place of the latitude's letter after its digits ("ddmm"), and of the longitude's
// letter after a prefixed latitude ("Nddmm").
constexpr int kSuffixLetterFrom = 4;
constexpr int kPrefixLetterFrom = 5;
constexpr int kShortestLongitude = 6;

// The coordinate's number part: the format for digits only or a decimal number; 0 for neither.
int FormatOf(const CString& digits, bool senseLast) {
  const int last = senseLast ? kSenseLast : 0;
  if (StrIsDigits(digits)) return kFixedSeconds | last;
  if (StrIsNumeric(digits, false) && !digits.IsEmpty() && std::isdigit(static_cast<unsigned char>(digits[0])))
    return kFixedDecimalMinutes | last;
  return 0;
}

// The first of the first letter, else the first of the second; -1 for neither.
int FindLetter(const CString& text, char first, char second) {
  const int at = text.Find(first);
  return at >= 0 ? at : text.Find(second);
}

}  // namespace

FNotamGeoPoint::FNotamGeoPoint(const CString& text) {
  CString work = text;
  work.Trim();
  work.MakeUpper();
  work.Replace("W/E", "W");
  work.Replace("E/W", "E");
  if (!ReadSuffixForm(work)) ReadPrefixForm(work);
}

BOOL FNotamGeoPoint::ReadSuffixForm(const CString& text) {
  if (!StrEndsWithChar(text, 'E') && !StrEndsWithChar(text, 'W')) return FALSE;
  const int letter = FindLetter(text, 'N', 'S');
  if (letter < kSuffixLetterFrom) return FALSE;
  CString longitude = text.Mid(letter + 1);
  longitude.Trim();
  if (longitude.GetLength() < kShortestLongitude) return FALSE;
  return ReadCoordinates(text.Left(letter + 1), longitude, true);
}

BOOL FNotamGeoPoint::ReadPrefixForm(const CString& text) {
  if (!StrStartsWithChar(text, 'N') && !StrStartsWithChar(text, 'S')) return FALSE;
  const int letter = FindLetter(text, 'E', 'W');
  if (letter < kPrefixLetterFrom) return FALSE;
  CString latitude = text.Left(letter);
  latitude.Trim();
  CString longitude = text.Mid(letter);
  longitude.Trim();
  if (longitude.GetLength() < kShortestLongitude) return FALSE;
  return ReadCoordinates(latitude, longitude, false);
}

BOOL FNotamGeoPoint::ReadCoordinates(const CString& latitude, const CString& longitude, bool senseLast) {
  const auto digitsOf = [senseLast](const CString& coordinate) {
    return senseLast ? coordinate.Left(coordinate.GetLength() - 1) : coordinate.Mid(1);
  };
  const int latitudeFormat = FormatOf(digitsOf(latitude), senseLast);
  const int longitudeFormat = FormatOf(digitsOf(longitude), senseLast);
  if (latitudeFormat == 0 || longitudeFormat == 0) return FALSE;
  const FGeoCoordinate lat = FGeoCoordinate::ParseLatitude(latitude, latitudeFormat);
  const FGeoCoordinate lon = FGeoCoordinate::ParseLongitude(longitude, longitudeFormat);
  if (lat.GetError() || lon.GetError()) {
    SetError(lat.GetError() ? lat.GetError() : lon.GetError());
    return TRUE;
  }
  SetXY(lon.GetValue(), lat.GetValue());
  return TRUE;
}
