/*
 * Supplies the small texts and look-ups that the writers of a flight's KML content share. A
 * missing flight, analysis, task or document gives an empty or default answer rather than an
 * error, so callers need no checks of their own for these. Heights are kept in two forms: whole
 * metres for coordinates and the user's units for names and tables.
 */
#include "kml/kml_flight_texts.h"

#include <cstdlib>

#include "analysis/analysis_position.h"
#include "analysis/thermal_analysis.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/colour.h"
#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "graphics/document.h"
#include "foundation/rounded_division.h"
#include "foundation/string_list.h"
#include "foundation/string_option.h"
#include "geo/geo_point.h"
#include "kml/kml_export.h"
#include "kml/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "tasks/task.h"

// Two points make one leg, so a task with a single point has none.
bool KmlTaskHasLeg(const FTask* task) { return task && task->GetPointCount() - 1 >= 1; }

CString KmlLegName(LONG leg) {
  if (leg == 0) return "takeoff";
  if (leg == -1) return "landing";
  return StrLoad(kIdsLegWord) + " " + FormatByPicture(static_cast<double>(leg), "9999999990");
}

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

const FThermalAnalysis* KmlThermalAnalysis(const CFlight* flight) {
  const FThermalAnalysesList* analyses = flight ? flight->GetThermalAnalysesList() : nullptr;
  // The cast gives null when the head of the list is another kind of analysis, which callers see
  // as having no analysis.
  return analyses ? dynamic_cast<const FThermalAnalysis*>(analyses->GetHeadOrNull()) : nullptr;
}

std::vector<const FThermalResult*> KmlThermalResults(const CFlight* flight) {
  std::vector<const FThermalResult*> results;
  if (const FThermalAnalysis* analysis = KmlThermalAnalysis(flight)) {
    for (int i = 0; i < analysis->GetResultCount(); ++i) {
      // Null results are skipped, so positions in the returned list can differ from the analysis's
      // own indexes. The pointers are borrowed from the flight's analysis.
      if (const FThermalResult* result = analysis->GetResult(i)) results.push_back(result);
    }
  }
  return results;
}

CString KmlDocumentColour(const FDocument* document, LONG colourId, int alpha) {
  return KmlColourText(document ? document->LookupColour(colourId) : FColour(), alpha);
}

double KmlLayerLineWidth(const CString& key, const CString& fallback) {
  FStringList items;
  items.SplitNested(FStringOption("MAP LAYER STYLES", key, fallback).GetValue(), TRUE, TRUE);
  FStringList numbers;
  if (items.GetCount() > 1) numbers.SplitNested(items.GetAt(1), FALSE, TRUE);
  // A second number of 3 gives 3 * 0.5 + 1.5 = 3.0. A missing item or number, or text that is not
  // numeric, counts as 0 and gives 1.5.
  return (numbers.GetCount() > 1 ? std::atoi(numbers.GetAt(1)) : 0) * 0.5 + 1.5;
}

CString KmlTaskDistance(double metres) { return TaskDistanceText(metres); }

FKmlHeight::FKmlHeight(const FFixCursor& fix)
    : metres(RoundToNearestInt(fix.GetAltitude(kAltitudeWithOffset))),
      text(FDecimal::FromInt(metres, 0, CString(), kIntegerPicture).GetStringInUnits("Height", "99990", TRUE)) {
  CString feet = text;
  // "1673 ft" becomes "1673 '" and, once the blank is removed, "1673'". Text in another unit only
  // loses its white space.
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
