// The flight document's task events: one placemark at each fix that achieved a task point.
#include "analysis/analysis_position.h"
#include "analysis/string_ids.h"
#include "analysis/task_attempt.h"
#include "flight/fix_cursor.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "foundation/xml_text.h"
#include "geo/geo_point.h"
#include "import/string_ids.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_flight_texts.h"
#include "kml/string_ids.h"
#include "geo/waypoint.h"
#include "messages/labelled_text.h"
#include "messages/plural.h"
#include "messages/title_case.h"
#include "tasks/task.h"

namespace {

// WriteStyle defines the style under this name and each placemark refers to it, as "#EventStyle"
// in the file, so both calls must use the same constant.
constexpr const char kEventStyle[] = "EventStyle";
constexpr const char kEventIcon[] = "kml/event.png";

}  // namespace

// Refuses with 0 before anything is written when there is no file, no attempt or fewer than two
// task points, so no empty folder appears. A later 0 means that a write failed partway.
int FKMLFlightExport::WriteEvents(FTextFile* file, const CTaskAttempt* attempt) {
  const FTask* task = sources_.task;
  if (!file || !attempt || !task || task->GetPointCount() < 2) return 0;
  if (!BeginFolder(file, StrPluralFromId(kIdsEventWord), FALSE) ||
      !WriteStyle(file, kEventStyle, KmlSiteAddress(kEventIcon), Colour(kKmlTaskColourId, 255), 0.8, 0.6, -1))
    return 0;
  const CString title = StrTitleCaseFromIds(kIdsIgcRecordTask, kIdsAnalysisNoun, kStrLabelKeepWords, CString());
  // k numbers both the attempt's position and the task point, so the positions must stand in task
  // order.
  for (int k = 0; k < attempt->GetPositionCount(); ++k) {
    const CAnalysisPosition* position = attempt->GetPosition(k);
    // A position without its fix has no place to mark, as one beyond the attempt's end.
    if (!position || position->GetAchievingFix() == 0 || (position->GetFlags() & kPositionExcluded)) break;
    // Fix numbers count within one flight, so the attempt's own flight comes first and the
    // exported one is only the fallback.
    const FFixCursor fix(attempt->GetFlight() ? attempt->GetFlight() : GetFlight(),
                         static_cast<LONG>(position->GetAchievingFix()));
    // Leaving the loop still reaches EndFolder: the events written so far stay in a closed folder
    // and the result is not a failure.
    if (fix.IsUnpositioned()) break;
    const CString time = fix.GetTime().Format24Hour();
    const FKmlHeight height(fix);
    if (!BeginPlacemark(file, time + " " + height.shortText, TRUE, kEventStyle)) return 0;
    FStringList lines;
    KmlAbsolutePointLines(lines, fix.GetGeoPoint(), height.metres);
    if (!WriteLines(file, lines)) return 0;

    const CString point = task->GetPointTitle(k);
    FStringList labels;
    FStringList values;
    // Adds label and value together, because the table pairs the two lists by index.
    const auto row = [&labels, &values](const CString& label, const CString& value) {
      labels.Append(label);
      values.Append(value);
    };
    row(KmlLabel(kIdsTime), time);
    row(KmlLabel(kIdsAltitudeWord), height.text);
    row(KmlLabel(kIdsControlWord), point);
    row(KmlLabel(kIdsNameWord), task->GetWaypoint(k).GetDisplayName());
    // The start has no leg, nor an achievement.
    if (k > 0) row(KmlLabel(kIdsLegWord), KmlTaskDistance(task->GetLegLength(k)));
    const CString achievement = position->GetAchievementText(task);
    if (!achievement.IsEmpty()) row(KmlLabel(kIdsAchievementWord), achievement);
    if (!WriteValueTable(file, labels, values, title)) return 0;
    lines.RemoveAll();
    lines.Append("</description>");
    lines.Append("<Snippet>");
    // WriteLines is handed markup, so text from the task must be escaped here; a raw "&" would
    // make the XML malformed.
    lines.Append(StrXmlEscape(point, 0));
    lines.Append("</Snippet>");
    if (!WriteLines(file, lines) || !EndPlacemark(file)) return 0;
  }
  return EndFolder(file);
}
