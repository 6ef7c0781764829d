/*
 * Turns a latitude or longitude into text, and creates coordinates from text through Parse. The
 * formatters round the value once to their smallest unit and then split that whole number by
 * division and remainder, so a carry reaches the higher fields and no minute or second shows as
 * 60. The sign is carried by the sense letter alone. Values outside -180..180 are not split: the
 * lists come back empty and the texts fall back to the plain number.
 */
#include "geo/geo_coordinate.h"

#include <cstdlib>

#include "foundation/digit_picture.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "geo/geometry_constants.h"
#include "messages/run_log.h"

namespace {

const char kDegreeSign[] = "\xC2\xB0";

// The value in units of the divisor (60000 for thousandths of a minute, 3600 for seconds, 60
// for minutes), rounded half away from zero and made positive.
LONG SplitUnits(double value, double perDegree) { return std::abs(RoundToNearestInt(value * perDegree)); }

CString Picture(double value, const char* picture) { return FormatByPicture(value, picture); }

// The letter as text; nothing for the NUL of a coordinate that failed to read.
CString LetterText(char letter) { return letter ? CString(letter) : CString(); }

}  // namespace

FGeoCoordinate::FGeoCoordinate(char axis, double value)
    : value_(value), positive_(axis), negative_(axis == 'E' ? 'W' : 'S') {
  if (axis != 'N' && axis != 'E') {
    ReportLogic("GeoCord:Cstr:E001", CString());
  }
}

FGeoCoordinate FGeoCoordinate::ParseLatitude(const CString& text, int format) {
  // Starts undefined and with error code 0, since Parse does not reset an earlier error.
  FGeoCoordinate coordinate('N', kUndefinedDecCoordinate);
  coordinate.Parse(text, format);
  return coordinate;
}

FGeoCoordinate FGeoCoordinate::ParseLongitude(const CString& text, int format) {
  FGeoCoordinate coordinate('E', kUndefinedDecCoordinate);
  coordinate.Parse(text, format);
  return coordinate;
}

// With both letters NUL, LetterText adds nothing to later output; text_ is left as it was.
void FGeoCoordinate::SetError(UINT messageId) {
  value_ = kUndefinedDecCoordinate;
  positive_ = '\0';
  negative_ = '\0';
  errorCode_ = messageId;
}

FIntegerList FGeoCoordinate::GetDegreesMinutes() const {
  if (!IsInFormatRange()) return FIntegerList();
  // 52.5085 becomes 3150510, which splits into 52, 30 and 510. The range check above keeps the
  // product within 10800000, well inside LONG. The letter follows the unrounded value, so
  // -0.000001 gives S or W with zero fields.
  const LONG t = SplitUnits(value_, 60000);
  return FIntegerList::FromValues(static_cast<unsigned char>(GetSenseLetter()), t / 60000, t % 60000 / 1000, t % 1000);
}

FIntegerList FGeoCoordinate::GetDegreesMinutesSeconds() const {
  if (!IsInFormatRange()) return FIntegerList();
  // 189015 seconds split into 52 degrees, 30 minutes and 15 seconds.
  const LONG t = SplitUnits(value_, 3600);
  return FIntegerList::FromValues(static_cast<unsigned char>(GetSenseLetter()), t / 3600, t / 60 % 60, t % 60);
}

CString FGeoCoordinate::Format() const {
  const FIntegerList parts = GetDegreesMinutes();
  // An empty list means the value is out of range; otherwise index 0 holds the letter's code and
  // the numbers start at 1.
  if (parts.IsEmpty()) return Picture(value_, kDecimalPicture);
  CString text = LetterText(GetSenseLetter());
  text += Picture(parts.GetValueAt(1), "990") + kDegreeSign;
  text += Picture(parts.GetValueAt(2), "00") + "." + Picture(parts.GetValueAt(3), "000") + "'";
  return text;
}

CString FGeoCoordinate::FormatWholeMinutes() const {
  if (!IsInFormatRange()) return Picture(value_, kDecimalPicture);
  // Rounds to the nearest minute: 52.9999 gives 3180, shown as 53 degrees and 00 minutes.
  const LONG t = SplitUnits(value_, 60);
  CString text = LetterText(GetSenseLetter());
  text += Picture(t / 60, "990") + kDegreeSign + Picture(t % 60, "00") + "'";
  return text;
}

CString FGeoCoordinate::FormatAs(int code) const {
  // Outside the range the export forms would read as a real place (0°N 0°E): the plain number.
  if (code != kGeoFormatSpaced && code != kGeoFormatColon && code != kGeoFormatPacked) return Format();
  if (!IsInFormatRange()) return Format();
  const FIntegerList parts = GetDegreesMinutes();
  const CString degrees = Picture(parts.GetValueAt(1), GetDegreesPicture());
  // Joins fields that are already rounded, 30 and 500 into 30.500, so the picture cannot round
  // 59.999 up to 60.
  const CString minutes = Picture(parts.GetValueAt(2) + parts.GetValueAt(3) / 1000.0, "00.000");
  const CString sense = LetterText(GetSenseLetter());
  if (code == kGeoFormatSpaced) return degrees + " " + minutes + " " + sense;
  if (code == kGeoFormatColon) return degrees + ":" + minutes + sense;
  return degrees + minutes + sense;
}

// Fixed widths keep the fields apart without separators: 7.5 east gives "0073000E".
CString FGeoCoordinate::FormatDMSFixed() const {
  if (!IsInFormatRange()) return Format();
  const FIntegerList parts = GetDegreesMinutesSeconds();
  return Picture(parts.GetValueAt(1), GetDegreesPicture()) + Picture(parts.GetValueAt(2), "00") +
         Picture(parts.GetValueAt(3), "00") + LetterText(GetSenseLetter());
}

CString FGeoCoordinate::FormatDMSColons() const {
  // Checked before the split, because the fields are read from a list that is empty out of range.
  if (!IsInFormatRange()) return Format();
  const FIntegerList parts = GetDegreesMinutesSeconds();
  return Picture(parts.GetValueAt(1), GetDegreesPicture()) + ":" + Picture(parts.GetValueAt(2), "00") + ":" +
         Picture(parts.GetValueAt(3), "00") + " " + LetterText(GetSenseLetter());
}
