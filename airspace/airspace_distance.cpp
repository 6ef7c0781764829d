/*
 * Turns distance text into metres and back. Reading checks the number first and the unit second,
 * and stops at the first failure with a message id set. Writing tries the units from nautical
 * miles down to metres and takes the first that gives the value back within a tolerance. Airway
 * widths are built from the same reader.
 */
#include "airspace/airspace_distance.h"

#include <cmath>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_level.h"
#include "airspace/string_ids.h"
#include "foundation/csv_list.h"
#include "foundation/digit_picture.h"
#include "foundation/nested_csv_list.h"
#include "foundation/rounded_division.h"
#include "messages/str_numeric.h"

namespace {

enum UnitCode : LONG { kFeet = 3, kMetres = 4, kKilometres = 5, kNauticalMiles = 6, kStatuteMiles = 7 };

constexpr double kHalfNauticalMile = FAirspaceDistance::kNauticalMile / 2;
constexpr double kTolerance = 1e-6;

// Metres, and a code without a case here, come back unchanged.
double ToMetres(double value, LONG unit) {
  switch (unit) {
    case kFeet: return value / FAirspaceLevel::kFeetPerMetre;
    case kKilometres: return value * 1000;
    case kNauticalMiles: return value * FAirspaceDistance::kNauticalMile;
    case kStatuteMiles: return value * FAirspaceDistance::kStatuteMile;
    default: return value;
  }
}

}  // namespace

FAirspaceDistance::FAirspaceDistance(const CString& text) {
  const FCSVList entries(text, TRUE);
  const CString number = entries.GetAt(0);
  if (!StrIsNumeric(number, false)) {
    messageId_ = kIdsDistanceInvalidNumber;
    return;
  }
  value_ = entries.GetDoubleAt(0, -1);
  if (value_ <= 0) {
    messageId_ = kIdsDistanceInvalidNumber;
    return;
  }
  const CString unit = entries.GetAt(1);
  // A number without a unit is already in metres.
  if (unit.IsEmpty()) return;
  static const FDistanceUnits units;
  const LONG code = units.FindIdByName(unit, TRUE);
  if (code == 0) {
    messageId_ = kIdsDistanceInvalidUnits;
    return;
  }
  value_ = ToMetres(value_, code);
}

// The order of the tests decides the unit. 9260 m is 10 half miles and gives "5.0,NM", while 2000
// m fits neither half miles nor whole feet and gives "2,KM".
CString FAirspaceDistance::Format() const {
  const double halves = RoundToNearestInt(value_ / kHalfNauticalMile);
  if (std::fabs(value_ - halves * kHalfNauticalMile) < kTolerance)
    return FormatByPicture(value_ / kNauticalMile, "9999990.0") + ",NM";
  // 304.8 m rounds to 1000 ft, but 1000 / 3.2808 is about 304.804 m, outside the tolerance, so it
  // ends as "305,M".
  const double feet = RoundToNearestInt(value_ * FAirspaceLevel::kFeetPerMetre);
  if (std::fabs(value_ - feet / FAirspaceLevel::kFeetPerMetre) < kTolerance)
    return FormatByPicture(feet, "9999999990") + ",FT";
  const double kilometres = RoundToNearestInt(value_ / 1000);
  if (std::fabs(value_ - kilometres * 1000) < kTolerance) return FormatByPicture(kilometres, "9999999990") + ",KM";
  return FormatByPicture(RoundToNearestInt(value_), "9999999990") + ",M";
}

FAirwayWidth::FAirwayWidth(const CString& text) {
  const FNestedCSVList entries(text, FALSE, TRUE);
  if (entries.IsEmpty()) return;
  if (entries.GetCount() == 1) {
    left_ = right_ = FAirspaceDistance(entries.GetAt(0)).GetValue() / 2;
    return;
  }
  left_ = FAirspaceDistance(entries.GetAt(0)).GetValue();
  right_ = FAirspaceDistance(entries.GetAt(1)).GetValue();
}
