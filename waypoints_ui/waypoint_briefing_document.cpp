/*
 * Builds the printed briefing of one waypoint entirely in the constructor: the title, a map page
 * around its grid point, then one paragraph of six labelled lines whose tabs part label from
 * value.
 */
#include "waypoints_ui/waypoint_briefing_document.h"

#include "foundation/string_ids.h"
#include "map/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/title_case.h"
#include "ui/maxima_paragraph.h"
#include "ui/paragraph.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoint_record.h"

namespace {

constexpr const char* kAcronyms = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";

// "Label:", a tab and the value.
CString Line(UINT labelId, const CString& value) {
  CString label = StrLabelledFromId(labelId, CString(), true);
  // Trimmed so that the tab follows the colon directly: the value LAS gives "Label:", a tab and
  // "LAS".
  label.TrimRight();
  return label + "\t" + value;
}

}  // namespace

FWaypointbriefDocument::FWaypointbriefDocument(const CWaypointRecord* record)
    : FBriefingDocument(StrTitleCaseFromId(kIdsWaypointWord, kAcronyms, CString()), 1) {
  if (!record) return;
  const FWaypoint& waypoint = record->GetWaypoint();
  // The base class has set the bare title, so "Waypoint" becomes "Waypoint - Lasham"; without a
  // record it stays bare.
  Name = Name + " - " + waypoint.GetDisplayName();
  AddPointMapPage(waypoint.GetGridPoint(), kMapScale);

  FStringList maxima;
  maxima.Append("WW");
  maxima.Append("WWWWWWWW");
  maxima.Append(CString('W', 50));
  FStringList lines;
  lines.Append(Line(kIdsLabelWord, waypoint.GetLabel()));
  lines.Append(Line(kIdsNameWord, waypoint.GetDisplayName()));
  lines.Append(Line(kIdsCoordinates, waypoint.GetGeoPoint().Format()));
  lines.Append(Line(kIdsIgcHeaderType, record->GetType()));
  lines.Append(Line(kIdsDescriptionWord, record->GetDescription()));
  lines.Append(Line(kIdsHeaderSource, record->GetSource()));
  // Spacing 30 and a gap of 10 above every line, the values wrapped in their column.
  FIntegerList format;
  // The order is fixed: the first value is the spacing, the fourth the gap and the last the flags.
  const LONG values[] = {30, 0, 0, 10, 0, 0, kParagraphWrappedColumns | kParagraphGapEveryLine};
  for (LONG value : values) format.AddValue(value);
  AddParagraph(FMaximaParagraph::FMaximaParagraphWithFormat(maxima, lines, format));
}
