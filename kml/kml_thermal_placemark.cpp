// A climb's thermal placemark: at the centre of its middle circle, at the height of its middle
// fix, with the climb's figures in its balloon.
#include <memory>

#include "analysis/string_ids.h"
#include "analysis/thermal_result.h"
#include "flight/fix_cursor.h"
#include "flight/flight_fix.h"
#include "foundation/decimal.h"
#include "foundation/rounded_division.h"
#include "foundation/small_values.h"
#include "foundation/string_list.h"
#include "foundation/xml_text.h"
#include "geo/geo_point.h"
#include "geo/geometry_constants.h"
#include "geo/grid_circle.h"
#include "geo/projection.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_flight_texts.h"
#include "kml/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/str_build.h"
#include "messages/title_case.h"

namespace {

// Turns one thermal result into KML lines. The method first settles everything that can rule the
// placemark out, then collects the figures as text, and only then writes, so a skipped result
// leaves nothing in the file. The helpers above it make a figure that the result lacks into empty
// text, or into a zero speed for the wind, so a gap in the data does not stop the writing.
constexpr const char kHeightPicture[] = "99990";

// The result's value of the code in the units, with their label; empty when it gives none.
CString ValueInUnits(const FThermalResult& result, int code, const char* units, const char* picture) {
  // MakeValue hands over a new object, which the unique_ptr frees; both a null and an undefined
  // value end as the empty string.
  const std::unique_ptr<FDecimal> value(result.MakeValue(code));
  return value && value->IsDefined() ? value->GetStringInUnits(units, picture, TRUE) : CString();
}

CString WindText(const FThermalResult& result) {
  const std::unique_ptr<FDecimal> speed(result.MakeValue(kResultColumnWindSpeed));
  // A missing speed counts as 0, whereas a missing direction is passed on as empty text.
  CString text = FWindSpeed(speed && speed->IsDefined() ? speed->GetValue() : 0, 0, CString(), "220.0").GetString("220.0");
  const std::unique_ptr<FDecimal> direction(result.MakeValue(kResultColumnWindDirection));
  StrAppendSeparated(text, direction && direction->IsDefined() ? direction->GetString("000") : CString(), '/');
  return text;
}

}  // namespace

// Returns 0 only for a missing file or flight or a failed write. A null result, a glide or a climb
// without a position gives 1, so a caller looping over results goes on to the next.
int FKMLFlightExport::WriteThermal(FTextFile* file, const FThermalResult* result) {
  if (!file || !flight_) return 0;
  if (!result || !result->IsClimb()) return 1;
  const FIndexRange& range = result->GetRange();
  // The halved sum is cut to a whole fix: a climb over fixes 2 to 5 takes its height from fix 3.
  const FFixCursor middle(flight_, static_cast<LONG>((range.GetLow() + range.GetHigh()) / 2));
  const FGridCircle circle = result->GetMiddleCircle(range);
  const FGeoPoint position =
      sources_.projection ? sources_.projection->GridToGeo(circle.GetCentre()) : FGeoPoint::Undefined();
  if (position.GetLongitude() <= kUndefinedDecCoordinate || position.GetLatitude() <= kUndefinedDecCoordinate) return 1;

  const CString rate = ValueInUnits(*result, kResultColumnClimbRate, "Vario", "90.0");
  const FFixCursor first(flight_, static_cast<LONG>(range.GetLow()));
  const CString startHeight =
      FDecimal::FromInt(RoundToNearestInt(first.GetAltitude(kAltitudeWithOffset)), 0, CString(), kHeightPicture)
          .GetStringInUnits("Height", kHeightPicture, TRUE);
  const CString gain = ValueInUnits(*result, kResultColumnGain, "Height", kHeightPicture);
  const CString startTime = result->GetTime(kResultColumnStartTime).Format24Hour();
  const CString duration = result->GetTime(kResultColumnDuration).Format24Hour();

  if (!BeginPlacemark(file, KmlWithoutWhiteSpace(rate), TRUE, kKmlThermalStyle)) return 0;
  FStringList lines;
  KmlAbsolutePointLines(lines, position, RoundToNearestInt(middle.GetAltitude(kAltitudeWithOffset)));
  if (!WriteLines(file, lines)) return 0;
  FStringList labels;
  // Labels and values are paired by position, so both lists must keep the same six entries in the
  // same order.
  for (UINT noun : {kIdsStartTimeWords, kIdsDurationWord, kIdsStartHeightWords, kIdsGainWord, kIdsRateWord, kIdsWind})
    labels.Append(KmlLabel(noun));
  FStringList values;
  for (const CString& value : {startTime, duration, startHeight, gain, rate, WindText(*result)}) values.Append(value);
  if (!WriteValueTable(file, labels, values, StrTitleCaseFromIds(kIdsThermalWord, kIdsAnalysisNoun, kStrLabelKeepWords, CString())))
    return 0;
  // The list still holds the point's lines, which would otherwise be written a second time.
  lines.RemoveAll();
  lines.Append("</description>");
  lines.Append("<Snippet>");
  lines.Append(StrXmlEscape(StrJoin(startTime, gain), 0));
  lines.Append("</Snippet>");
  return WriteLines(file, lines) && EndPlacemark(file) ? 1 : 0;
}
