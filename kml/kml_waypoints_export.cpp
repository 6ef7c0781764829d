/*
 * Writes a waypoint table as a KML document of two folders, the information first and the
 * waypoints second. WriteDocument passes both steps to WriteKmlDocument as one callback, which
 * answers 0 as soon as either fails. Each step opens its folder, writes the style its placemarks
 * refer to, then the placemarks, and closes the folder. The waypoints are read through a cursor,
 * which steps the same progress object that was given the record count at the start.
 */
#include "kml/kml_waypoints_export.h"

#include <memory>

#include "flight/string_ids.h"
#include "foundation/dword_option.h"
#include "foundation/import_status.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "foundation/text_file.h"
#include "foundation/xml_text.h"
#include "geo/geo_point.h"
#include "import/string_ids.h"
#include "kml/kml_document.h"
#include "kml/kml_flight_texts.h"
#include "kml/string_ids.h"
#include "map/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/object_describers.h"
#include "messages/run_tables.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "messages/version_text.h"
#include "messages/work_progress.h"
#include "storage/string_ids.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_table_cursor.h"
#include "waypoints/waypoints.h"

namespace {

// A style name ties a placemark to its look, so WriteStyle and BeginPlacemark must be given the
// same one.
constexpr const char kInfoStyle[] = "InfoStyle";
constexpr const char kInfoIcon[] = "kml/info.png";
constexpr const char kWaypointStyle[] = "WaypointStyle";
constexpr const char kWaypointIcon[] = "kml/waypoint.png";
// The document colour of the waypoint layer.
constexpr LONG kWaypointColourId = 7;
constexpr int kReportWidth = 0x70;

CString AppName() {
  const FRunTables* tables = GetRunTables();
  return tables ? tables->GetAppName() : CString();
}

CString TitleCase(UINT id) { return StrTitleCaseFromId(id, kStrLabelKeepWords, CString()); }

}  // namespace

// An empty path or a null table is refused before WriteKmlDocument is called, so neither leaves a
// file behind.
int FKMLWaypointsExport::WriteDocument() {
  if (GetName().IsEmpty() || !table_) return 0;
  FImportStatus report(CString(), 0);
  const int written = WriteKmlDocument(GetName(), progress_, kIdsWritingKmlWaypoints, table_->CountRecords(), [&](FTextFile* file) {
    return WriteInfoPoint(file) && WriteWaypoints(file, &report) ? 1 : 0;
  });
  if (written && FFlagOption("REPORTS,KML,0,tour").IsSet()) report.WriteReport(kReportWidth);
  return written;
}

int FKMLWaypointsExport::WriteInfoPoint(FTextFile* file) {
  if (!file || !table_) return 0;
  const CString colour = KmlDocumentColour(colours_, kWaypointColourId, 255);
  const CString title = StrJoin(AppName(), TitleCase(kIdsWaypointsWord), TitleCase(kIdsInformationCount));
  // The order of the chain is the order in the file, and the first write that fails skips the
  // rest.
  if (!BeginFolder(file, StrJoin(AppName(), TitleCase(kIdsInformationCount)), TRUE) ||
      !WriteStyle(file, kInfoStyle, KmlSiteAddress(kInfoIcon), colour, 1.0, 0.8, -1) ||
      !BeginPlacemark(file, StrTitleCaseFromIds(kIdsKmlWord, kIdsHeaderSource, kStrLabelKeepWords, CString()), TRUE,
                      kInfoStyle) ||
      !WriteLines(file, FStringList::Of("<description>")))
    return 0;
  const CString host = StrLoad(kIdsWebHost);
  // The link is markup and goes into its row as it stands, so the text parts (host, version, file
  // name) are escaped one by one; escaping a finished row would turn the link's tags into visible
  // text.
  const CString link = "<strong>" + KmlStartTag("a", FStringList::Of(StrXmlAttribute("href", KmlSiteAddress(CString())))) +
                       StrXmlEscape(host, 0) + "</a></strong>";
  FStringList rows;
  rows.Append(FMessage::WithTwoArguments(kIdsGeneratedBy, StrXmlEscape(FormatVersionText(CString(), -1, -1, -1), 0),
                                         StrXmlEscape(table_->GetFileName(), 0))
                  .GetText());
  rows.Append(FMessage::WithArgument(kIdsFurtherInformation, link).GetText());
  if (!WriteTitleTable(file, rows, title)) return 0;
  FStringList lines;
  lines.Append("</description>");
  lines.Append(KmlElement("Snippet", title));
  return WriteLines(file, lines) && EndPlacemark(file) && EndFolder(file) ? 1 : 0;
}

// A table without records still gets its folder and style, and counts as written. A failure
// returns at once with the folder left open, which is harmless because WriteDocument then gives 0
// and the text is not kept.
int FKMLWaypointsExport::WriteWaypoints(FTextFile* file, FImportStatus*) {
  if (!file || !table_) return 0;
  FStringList head;
  head.Append("<Folder>");
  head.Append(KmlElement("name", StrJoin(AppName(), TitleCase(kIdsWaypointsWord))));
  head.Append("<open>0</open>");
  if (!WriteLines(file, head) ||
      !WriteStyle(file, kWaypointStyle, KmlSiteAddress(kWaypointIcon), KmlDocumentColour(colours_, kWaypointColourId, 255), 0.8,
                  0.8, -1))
    return 0;
  FWaypointTableCursor cursor(table_);
  while (cursor.Next()) {
    // Stepped before the record is read, so two records make two steps against a total of 2.
    progress_.Step(1);
    const std::unique_ptr<CWaypointRecord> record = cursor.GetWaypointRecord();
    if (!record) {
      ReportLogic("KMLWptXprt:WrtWpts:E001", StrJoin(StrDescribeObject(this), StrDescribeObject(table_),
                                                     StrDescribeObject(&cursor)));
      return 0;
    }
    const FWaypoint& waypoint = record->GetWaypoint();
    const FGeoPoint& position = waypoint.GetGeoPoint();
    // The labels and values are parallel lists: whatever is appended to one needs its partner in
    // the other, in the same order. A waypoint with an exact point gets seven rows, one without
    // gets six.
    FStringList rowLabels;
    for (UINT noun : {kIdsLabelWord, kIdsNameWord, kIdsIgcHeaderType, kIdsCoordinates}) rowLabels.Append(KmlLabel(noun));
    FStringList values;
    values.Append(record->GetLabel());
    values.Append(waypoint.GetName());
    values.Append(record->GetType());
    values.Append(position.Format());
    const CString exact = record->GetExactPoint();
    if (!exact.IsEmpty()) {
      rowLabels.Append(KmlLabel(kIdsPointWord));
      values.Append(exact);
    }
    rowLabels.Append(KmlLabel(kIdsDescriptionWord));
    values.Append(record->GetDescription());
    rowLabels.Append(KmlLabel(kIdsHeaderSource));
    values.Append(record->GetSource());
    CString title = StrJoin(AppName(), TitleCase(kIdsWaypointWord));
    StrAppendJoined(title, waypoint.GetName(), " - ");

    if (!BeginPlacemark(file, record->GetLabel(), TRUE, kWaypointStyle)) return 0;
    FStringList lines;
    lines.Append("<Point>");
    lines.Append("<altitudeMode>clampedToGround</altitudeMode>");
    // The lowest LONG in place of an altitude leaves just longitude and latitude, which is enough
    // for a point clamped to the ground.
    lines.Append(KmlElement("coordinates", position.GetKMLString(static_cast<LONG>(0x80000000))));
    lines.Append("</Point>");
    lines.Append("<description>");
    if (!WriteLines(file, lines) || !WriteValueTable(file, rowLabels, values, title)) return 0;
    // Emptied for reuse; otherwise the point and the opening description tag would be written a
    // second time.
    lines.RemoveAll();
    lines.Append("</description>");
    lines.Append("<Snippet>");
    // These lines go out as they are, so a name such as "A & B" has to be escaped here.
    lines.Append(StrXmlEscape(waypoint.GetName(), 0));
    lines.Append("</Snippet>");
    if (!WriteLines(file, lines) || !EndPlacemark(file)) return 0;
  }
  return EndFolder(file);
}
