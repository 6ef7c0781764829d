// Reading one coordinate from text: radians, decimal degrees, or the degrees, minutes and
// seconds forms with their sense letter, fixed widths or white space between the fields.
#include <array>
#include <cmath>
#include <string_view>

#include "foundation/setting_numbers.h"
#include "foundation/small_values.h"
#include "geo/geo_coordinate.h"
#include "geo/geometry_constants.h"
#include "messages/str_edit.h"
#include "geo/string_ids.h"

namespace {

constexpr int kBitDegreesFamily = 1;
constexpr int kBitDecimalDegrees = 2;
constexpr int kBitSenseLast = 4;
constexpr int kBitSpaced = 8;
constexpr int kBitDecimalMinutes = 16;
constexpr int kBitOwnMinutesPoint = 64;


// The degrees, minutes and seconds fields of a coordinate; a missing one is empty, and what
// follows the seconds is not read. Held in place: every coordinate of a file passes here.
using Fields = std::array<CString, 3>;

// Cut at every white-space character: two separators in a row give an empty field.
Fields SplitAtWhiteSpace(const CString& text) {
  const std::string_view view = text.view();
  Fields fields;
  std::size_t start = 0;
  std::size_t field = 0;
  for (std::size_t i = 0; i <= view.size() && field < fields.size(); ++i) {
    if (i == view.size() || platform::IsAsciiSpace(static_cast<unsigned char>(view[i]))) {
      fields[field++] = CString(view.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

// Degrees, minutes and seconds fields of the fixed layout.
Fields SplitFixed(const CString& text, int degreeWidth, int format) {
  Fields fields{text.Left(degreeWidth)};
  const CString rest = text.Mid(degreeWidth);
  if (format & kBitDecimalMinutes) {
    if (format & kBitOwnMinutesPoint) {
      fields[1] = rest;
    } else {
      const CString whole = rest.Left(2);
      const CString fraction = rest.Mid(2);
      const bool hasPoint = whole.Find('.') >= 0 || fraction.Find('.') >= 0;
      fields[1] = hasPoint || fraction.IsEmpty() ? whole + fraction : whole + "." + fraction;
    }
  } else {
    fields[1] = rest.Left(2);
    fields[2] = rest.Mid(2, 2);
  }
  return fields;
}

}  // namespace

void FGeoCoordinate::Parse(const CString& text, int format) {
  text_ = text;
  CString work = StrUpper(text);
  work.Trim();
  if (!(format & kBitDegreesFamily))
    ParseRadians(work);
  else if (format & kBitDecimalDegrees)
    ParseDecimalDegrees(work);
  else
    ParseDegreesMinutesSeconds(work, format);
}

// A value past the range of a double is no coordinate: it is refused, never kept as infinite.
void FGeoCoordinate::ParseRadians(const CString& text) {
  value_ = ReadSettingNumber(text) * 180 / kPi;
  if (!std::isfinite(value_)) SetError(kIdsInvalidDegrees);
}

void FGeoCoordinate::ParseDecimalDegrees(const CString& text) {
  value_ = ReadSettingNumber(text);
  if (!std::isfinite(value_)) SetError(kIdsInvalidDegrees);
}

void FGeoCoordinate::ParseDegreesMinutesSeconds(const CString& text, int format) {
  const bool latitude = positive_ != 'E';
  char sense = '\0';
  CString rest;
  if (!text.IsEmpty()) {
    const bool last = (format & kBitSenseLast) != 0;
    sense = last ? text[text.GetLength() - 1] : text[0];
    rest = last ? text.Left(text.GetLength() - 1) : text.Mid(1);
    rest.Trim();
  }
  if (sense == '\0' || (sense != positive_ && sense != negative_)) return SetError(kIdsInvalidSenseChar);

  const Fields fields = (format & kBitSpaced) ? SplitAtWhiteSpace(rest) : SplitFixed(rest, latitude ? 2 : 3, format);

  const FDecimal degrees = latitude ? static_cast<FDecimal>(FLatitudeDegrees(fields[0]))
                                    : static_cast<FDecimal>(FLongitudeDegrees(fields[0]));
  if (!degrees.IsDefined()) return SetError(kIdsInvalidDegrees);
  const FMinutes minutes(fields[1]);
  if (!minutes.IsDefined()) return SetError(kIdsInvalidMinutes);
  const FSeconds seconds(fields[2]);
  if (!seconds.IsDefined()) return SetError(kIdsInvalidSeconds);

  value_ = degrees.GetValue() + minutes.GetValue() / 60 + seconds.GetValue() / 3600;
  if (value_ > (latitude ? 90 : 180)) return SetError(kIdsInvalidDegrees);
  ApplySense(sense);
}

void FGeoCoordinate::ApplySense(char sense) {
  const char upper = (sense >= 'a' && sense <= 'z') ? static_cast<char>(sense - 'a' + 'A') : sense;
  if (upper == positive_) return;
  if (upper == negative_) {
    value_ = -value_;
    return;
  }
  SetError(kIdsInvalidSenseChar);
}
