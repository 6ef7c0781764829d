#include "kml/kml_flight_texts.h"

#include "flight/fix_cursor.h"
#include "flight/flight_fix.h"
#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/rounded_division.h"
#include "foundation/string_list.h"
#include "geo/geo_point.h"
#include "kml/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/str_build.h"

CString KmlLabel(UINT nounId) {
  CString label = StrLabelledFromId(nounId, CString(), true);
  return label.TrimRight();
}

CString KmlWithoutWhiteSpace(CString text) {
  for (const char blank : {' ', '\t', '\n', '\v', '\f', '\r'}) text.Remove(blank);
  return text;
}

CString KmlSiteAddress(const CString& file) {
  return FMessage::WithArgument(kIdsWebAddress, StrLoad(kIdsWebHost)).GetText() + file;
}

CString KmlTaskDistance(double metres) {
  FDecimal distance(metres, 0, CString(), kDecimalPicture);
  return distance.GetStringInUnits("TaskDistance", "99990.0", TRUE);
}

FKmlHeight::FKmlHeight(const FFixCursor& fix)
    : metres(RoundToNearestInt(fix.GetAltitude(kAltitudeWithOffset))),
      text(FDecimal::FromInt(metres, 0, CString(), kIntegerPicture).GetStringInUnits("Height", "99990", TRUE)) {
  CString feet = text;
  feet.Replace("ft", "'");
  shortText = KmlWithoutWhiteSpace(feet);
}

void KmlAbsolutePointLines(FStringList& lines, const FGeoPoint& position, LONG metres) {
  lines.Append("<Point>");
  lines.Append("<altitudeMode>absolute</altitudeMode>");
  lines.Append("<coordinates>" + position.GetKMLString(metres) + "</coordinates>");
  lines.Append("</Point>");
  lines.Append("<description>");
}
