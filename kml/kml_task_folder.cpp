// The flight document's task folder: the route line, each point's zone outline and the task
// points with their values.
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "foundation/xml_text.h"
#include "geo/geo_point.h"
#include "import/string_ids.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_flight_texts.h"
#include "kml/kml_polyline.h"
#include "kml/string_ids.h"
#include "map/string_ids.h"
#include "geo/waypoint.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "tasks/task.h"
#include "tasks/task_columns.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "waypoints/string_ids.h"

namespace {

// Used by two folders, the route and the controls, and written into each of them.
constexpr const char kTaskStyle[] = "TaskStyle";
constexpr const char kTaskPointStyle[] = "TaskWptStyle";
constexpr const char kTaskPointIcon[] = "kml/taskpoint.png";
// One degree, with pi as the outlines have always been stepped.
constexpr double kOutlineStep = 0.017453292519444445;

}  // namespace

// Writes three folders inside an outer one. Without a current task an empty one stands in, so the
// route placemark and the other two folders are still written and the result is 1; only a missing
// file or a failed write gives 0.
int FKMLFlightExport::WriteTask(FTextFile* file, FImportStatus* report) {
  if (!file) return 0;
  const FTask empty(FALSE, 1);
  const FTask* current = sources_.task;
  const FTask& task = current ? *current : empty;
  const CString colour = Colour(kKmlTaskColourId, 255);
  // The width follows the map's own layer style: a profile entry for Task that ends in (4,3) gives
  // 3.0.
  const double width = KmlLayerLineWidth("Task", "((0,68,0),(255,255,128)),(6,2)");

  // The chain stops at the first failed write. The outer folder opened here stays open until the
  // last return, while the route folder is closed as soon as its line is done.
  if (!BeginFolder(file, StrLoad(kIdsIgcRecordTask), FALSE) || !BeginFolder(file, StrLoad(kIdsRouteWord), FALSE) ||
      !WriteStyle(file, kTaskStyle, CString(), colour, -1, -1, width) ||
      !BeginPlacemark(file, task.GetName(), TRUE, kTaskStyle) || !BeginLineString(file, "clampedToGround"))
    return 0;
  FGridPolyline points;
  task.FillPolyline(points);
  FKMLPolyline route;
  // The value 0 comes out as the third coordinate of each route point.
  for (int i = 0; i < points.GetCount(); ++i) route.AddPointWithValue(points.GetAt(i), 0);
  if (!route.WriteTour(file, sources_.projection, report) || !EndLineString(file) || !EndPlacemark(file) || !EndFolder(file)) return 0;

  if (!BeginFolder(file, StrPluralFromId(kIdsControlWord), FALSE) ||
      !WriteStyle(file, kTaskStyle, CString(), colour, -1, -1, width))
    return 0;
  for (int i = 0; i < task.GetPointCount(); ++i) {
    if (!BeginPlacemark(file, task.GetPointTitle(i), TRUE, kTaskStyle) || !BeginLineString(file, "clampedToGround"))
      return 0;
    FKMLPolyline outline;
    // A point without a zone leaves the outline empty but keeps its placemark, so the controls
    // still match the task points one for one.
    if (const FTaskControl* zone = task.GetZone(i)) zone->MakeOutline(outline, kOutlineStep);
    if (!outline.WriteTour(file, sources_.projection, report) || !EndLineString(file) || !EndPlacemark(file)) return 0;
  }
  if (!EndFolder(file)) return 0;

  if (!BeginFolder(file, StrPluralFromId(kIdsWaypointWord), FALSE) ||
      !WriteStyle(file, kTaskPointStyle, KmlSiteAddress(kTaskPointIcon), colour, 0.6, 0.8, -1))
    return 0;
  FStringList labels;
  // The order must match the values appended for each point below: label, name, coordinates, leg,
  // point.
  for (UINT noun : {kIdsLabelWord, kIdsNameWord, kIdsCoordinates, kIdsLegWord, kIdsPointWord})
    labels.Append(KmlLabel(noun));
  FStringList firstLabels = labels;
  // Index 3 is the leg label. The start has no leg, so its table has four rows where the others
  // have five. The removal works on a copy, which leaves the full list for the later points.
  firstLabels.RemoveAt(3);
  for (int j = 0; j < task.GetPointCount(); ++j) {
    const FWaypoint waypoint = task.GetWaypoint(j);
    if (!BeginPlacemark(file, waypoint.GetLabel(), TRUE, kTaskPointStyle)) return 0;
    FStringList lines;
    lines.Append("<Point>");
    lines.Append("<altitudeMode>clampedToGround</altitudeMode>");
    lines.Append("<coordinates>" + waypoint.GetGeoPoint().GetKMLString(kUndefinedAltitude) + "</coordinates>");
    lines.Append("</Point>");
    lines.Append("<description>");
    // The description element is left open here so that the value table lands inside it; the lines
    // after the table close it.
    if (!WriteLines(file, lines)) return 0;
    const FTaskEntry* entry = task.GetEntry(j);
    FStringList values;
    values.Append(waypoint.GetLabel());
    values.Append(waypoint.GetDisplayName());
    values.Append(waypoint.GetGeoPoint().Format());
    // This condition and the choice of label list below must stay the same, or the values from
    // here on would stand beside the wrong labels.
    if (j > 0) values.Append(KmlTaskDistance(task.GetLegLength(j)));
    // A missing entry still adds an empty value, which keeps both lists equally long.
    values.Append(entry ? entry->GetDetailText(kColumnExactPoint) : CString());
    const CString title = StrLoad(kIdsTaskTitle) + " - " + task.GetPointTitle(j);
    if (!WriteValueTable(file, j > 0 ? labels : firstLabels, values, title)) return 0;
    lines.RemoveAll();
    lines.Append("</description>");
    lines.Append("<Snippet>");
    lines.Append(StrXmlEscape(task.GetPointTitle(j), 0));
    lines.Append("</Snippet>");
    if (!WriteLines(file, lines) || !EndPlacemark(file)) return 0;
  }
  // The first call closes the waypoints folder, the second the outer task folder.
  return EndFolder(file) && EndFolder(file) ? 1 : 0;
}
