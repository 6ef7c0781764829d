/*
 * Writes three pieces of a flight's KML to a text file the caller has already opened: the
 * information folder, a track line and the placemark of one fix. Each method emits opening tags,
 * content and closing tags strictly in document order, and returns 0 at the first writer that
 * fails, leaving whatever was already opened unclosed. Colours, projection and task come from the
 * sources given at construction, while labels, heights and point bodies come from the shared text
 * helpers. The track line also reports progress and watches the run log's error count.
 */
#include "kml/kml_flight_export.h"

#include <cmath>

#include "analysis/performance.h"
#include "analysis/string_ids.h"
#include "analysis/track_analysis.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "flight/string_ids.h"
#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/rounded_division.h"
#include "foundation/split_lists.h"
#include "foundation/string_list.h"
#include "foundation/text_file.h"
#include "foundation/xml_text.h"
#include "geo/geo_point.h"
#include "import/string_ids.h"
#include "kml/kml_flight_texts.h"
#include "kml/kml_interpolation_lines.h"
#include "kml/kml_polyline.h"
#include "kml/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/report_sink.h"
#include "messages/run_log.h"
#include "messages/run_tables.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "messages/version_text.h"
#include "messages/work_progress.h"
#include "storage/string_ids.h"
#include "tasks/task.h"

namespace {

constexpr const char kInfoStyle[] = "InfoStyle";
constexpr const char kInfoIcon[] = "kml/info.png";
constexpr const char kAsiPicture[] = "990.0";

}  // namespace

CString FKMLFlightExport::Colour(LONG colourId, int alpha) const {
  return KmlDocumentColour(sources_.colours, colourId, alpha);
}

int FKMLFlightExport::WriteInfoPoints(FTextFile* file) {
  if (!file || !flight_) return 0;
  const FRunTables* tables = GetRunTables();
  const CString appName = tables ? tables->GetAppName() : CString();
  const CString title =
      StrJoin(appName, StrTitleCaseFromIds(kIdsFlightNoun, kIdsInformationCount, kStrLabelKeepWords, CString()));

  // The chain runs in document order and stops at the first failure: folder, then its style, then
  // the placemark that refers to the style by name.
  if (!BeginFolder(file, appName + " " + StrTitleCaseFromId(kIdsInformationCount, kStrLabelKeepWords, CString()), TRUE) ||
      !WriteStyle(file, kInfoStyle, KmlSiteAddress(kInfoIcon), Colour(kKmlFlightColourId, 255), 1.0, 0.8, -1) ||
      !BeginPlacemark(file, StrTitleCaseFromIds(kIdsFlightNoun, kIdsDataWord, kStrLabelKeepWords, CString()), TRUE,
                      kInfoStyle))
    return 0;
  FStringList lines;
  lines.Append("<Point>");
  lines.Append("<altitudeMode>relativeToGround</altitudeMode>");
  // The height is a fixed 100 m above the ground, not the fix's own altitude, so a fix at 500 m
  // still gives a third coordinate of 100.
  lines.Append("<coordinates>" + flight_->GetRangeStartFix().GetPosition().GetKMLString(100) + "</coordinates>");
  lines.Append("</Point>");
  // The description stays open across both tables below and is closed only after the second one.
  lines.Append("<description>");
  if (!WriteLines(file, lines)) return 0;

  const FEditboxList header(flight_->GetHeaderText());
  CString glider = header.GetLabelValue(StrLoad(kIdsHeaderGliderType), FALSE);
  // Type and identifier are joined into one value: "LS4" and "D-1234" become "LS4 - D-1234".
  StrAppendJoined(glider, flight_->GetGliderIdentifier(0), " - ");
  const FTask* task = sources_.task;
  FStringList labels;
  // Labels and values are matched by position, so a noun added or moved here needs the same change
  // in the values below.
  for (UINT noun : {kIdsIgcHeaderDate, kIdsDurationWord, kIdsGliderWord, kIdsHeaderPilot, kIdsIgcRecordTask, kIdsLengthWord,
                    kIdsAchievementWord})
    labels.Append(KmlLabel(noun));
  FStringList values;
  values.Append(flight_->GetDate().FormatDayMonthYear('/'));
  values.Append(FTime(flight_->GetFlightDuration(FALSE), 0, CString(), kDurationPicture).GetString(CString()));
  values.Append(glider);
  values.Append(header.GetLabelValue(StrLoad(kIdsHeaderPilot), FALSE));
  // Without a task, empty strings still take the places of name and distance; leaving them out
  // would put the achievement beside the task label.
  values.Append(task ? task->GetName() : CString());
  values.Append(task ? task->FormatDistance() : CString());
  const FPerformance* performance = flight_->GetPerformance();
  values.Append(performance ? performance->GetResultText() : CString());
  if (!WriteValueTable(file, labels, values, title)) return 0;

  const CString host = StrLoad(kIdsWebHost);
  // The link is finished markup, so only the host text inside it is escaped. The rows of the title
  // table are likewise escaped piece by piece here, whereas the value table above is given plain
  // text.
  const CString link = KmlStartTag("a", FStringList::Of(StrXmlAttribute("href", KmlSiteAddress(CString())))) +
                       "<strong>" + StrXmlEscape(host, 0) + "</strong></a>";
  FStringList rows;
  rows.Append(FMessage::WithTwoArguments(kIdsGeneratedBy, StrXmlEscape(FormatVersionText(CString(), -1, -1, -1), 0),
                                         StrXmlEscape(flight_->GetFileName(), 0))
                  .GetText());
  rows.Append(FMessage::WithArgument(kIdsFurtherInformation, link).GetText());
  if (!WriteTitleTable(file, rows, CString())) return 0;
  // The list is reused; without emptying it the point and the opening description tag would be
  // written a second time.
  lines.RemoveAll();
  lines.Append("</description>");
  lines.Append(KmlElement("Snippet", title));
  return WriteLines(file, lines) && EndPlacemark(file) && EndFolder(file) ? 1 : 0;
}

int FKMLFlightExport::WriteTrackLine(FTextFile* file, const CString& name, BOOL visible, const CString& styleId,
                                     const CString& colour, double width, const CString& altitudeMode) {
  if (!file || !BeginPlacemark(file, name, visible, CString()) ||
      !WriteStyle(file, styleId, CString(), colour, -1, -1, width) || !BeginLineString(file, altitudeMode))
    return 0;
  FRunLog* log = GetRunLog();
  // Without a flight or an analysis no coordinates are written, yet the line is closed and the
  // result is still 1.
  if (flight_) {
    const FFlightRange range = flight_->GetFlightRange();
    FFixCursor fix(range);
    FTrackAnalysis* analysis = flight_->GetTrackAnalysis();
    FGridPolylineCursor polylines(analysis ? &analysis->GetInterpolations() : nullptr);
    // Counting starts afresh, so errors logged by earlier work do not use up this line's
    // threshold.
    if (log) log->ResetErrorCount();
    // Each fix's interpolation starts at that fix, so the cursor steps only after its polyline is written.
    BOOL more = !range.IsEmpty() && !fix.IsUnpositioned();
    // Fix and polyline advance in step, one polyline per fix, and whichever runs out first ends
    // the line. Ten fixes with ten polylines give ten progress steps.
    while (more && polylines.Next()) {
      KmlWriteInterpolation(file, *static_cast<const FGridPolyline*>(polylines.GetCurrent()), fix, sources_.projection);
      progress_.Step(1);
      // Tested after the polyline is written, so what was produced so far is kept. The break leads
      // to the closing tags below, and stopping early does not turn the result into 0.
      if (log && log->TooManyErrors()) {
        reports_.Warn(kIdsErrorThresholdReached, {}, kLogTextAlone);
        break;
      }
      more = fix.NextBefore(range.GetHigh());
    }
  }
  return EndLineString(file) && EndPlacemark(file) ? 1 : 0;
}

int FKMLFlightExport::WriteFix(FTextFile* file, const FFixCursor& fix, const CString& title) {
  if (!file) return 0;
  // Having no fix counts as success, unlike a null file, so it does not look like a failed write.
  if (fix.IsUnpositioned()) return 1;
  const CString time = fix.GetTime().Format24Hour();
  const FKmlHeight height(fix);
  const FGeoPoint position = fix.GetGeoPoint();

  if (!BeginPlacemark(file, time + " " + height.shortText, TRUE, "FixStyle")) return 0;
  FStringList lines;
  // These lines end with an opened description, which the value table fills and the lines after it
  // close.
  KmlAbsolutePointLines(lines, position, height.metres);
  if (!WriteLines(file, lines)) return 0;
  FStringList labels;
  for (UINT noun : {kIdsTime, kIdsAltitudeWord, kIdsCoordinates}) labels.Append(KmlLabel(noun));
  // This label bypasses KmlLabel and its title casing, so the word keeps its stored capitals, as
  // in "ASI:".
  labels.Append(StrLoad(kIdsAsiWord) + ":");
  FStringList values;
  values.Append(time);
  values.Append(height.text);
  values.Append(position.Format());
  // The airspeed the fix's neighbours and the wind there give (0 at either end of the flight).
  values.Append(FDecimal(fix.GetCirclingSpeed(), 0, CString(), kAsiPicture).GetStringInUnits("IndicatedSpeed", kAsiPicture, TRUE));
  if (!WriteValueTable(file, labels, values, title)) return 0;
  lines.RemoveAll();
  lines.Append("</description>");
  lines.Append("<Snippet>");
  lines.Append(StrXmlEscape(KmlWithoutWhiteSpace(position.Format()), 0));
  lines.Append("</Snippet>");
  return WriteLines(file, lines) && EndPlacemark(file) ? 1 : 0;
}
