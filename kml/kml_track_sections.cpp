// The flight document's track folder (ground and air track) and its annotation folder (low and
// high fixes of the climbs, thermals, task events).
#include "analysis/performance.h"
#include "analysis/string_ids.h"
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_result.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_flight_texts.h"
#include "kml/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "tasks/task.h"

namespace {

// Writes two sibling folders of the flight document, one with the track as lines and one with
// marks along it. Both methods open a folder, write its styles and contents in file order and
// close it last. The first failed write returns 0 at once and leaves the open folders unclosed, so
// the caller must treat the file as incomplete. Whether the task has a leg decides in both how
// much is written.
constexpr const char kFixStyle[] = "FixStyle";
constexpr const char kFixIcon[] = "kml/fix.png";
constexpr const char kThermalIcon[] = "kml/thermal.png";

double FlightLineWidth() { return KmlLayerLineWidth("Flight", "((0,0,128),(128,255,255)),(2,2,2),2"); }

}  // namespace

int FKMLFlightExport::WriteTrackFolder(FTextFile* file) {
  if (!file || !flight_) return 0;
  const double width = FlightLineWidth();
  // The alpha is the second argument of Colour: 255 makes the air track opaque, 96 (hex 60) lets
  // the map show through the ground track.
  if (!BeginFolder(file, "flight track", FALSE) ||
      !WriteStyle(file, kKmlAirStyle, CString(), Colour(kKmlFlightColourId, 255), -1, -1, width) ||
      !WriteTrackLine(file, "ground track", FALSE, "TrackGroundStyle", Colour(kKmlGroundColourId, 96), width,
                      CString()))
    return 0;
  // With a leg the air track is split into leg tracks, otherwise it is one line; either way a 0
  // ends the method.
  if (KmlTaskHasLeg(sources_.task) ? !WriteLegTracks(file)
                     : !WriteTrackLine(file, "flight track", TRUE, kKmlAirStyle, Colour(kKmlFlightColourId, 255),
                                       width, "absolute"))
    return 0;
  return EndFolder(file);
}

int FKMLFlightExport::WriteAnnotations(FTextFile* file) {
  const FThermalAnalysis* analysis = KmlThermalAnalysis(flight_);
  if (!file || !flight_ || !analysis) return 0;
  if (!BeginFolder(file, StrLoad(kIdsAnnotationWord), FALSE)) return 0;
  const CString fixColour = Colour(kKmlFlightColourId, 255);
  // The lows at the first fix of each climb, the highs at its last.
  for (const bool high : {false, true}) {
    const UINT word = high ? kIdsHighWord : kIdsLowWord;
    if (!BeginFolder(file, StrPluralFromId(word), FALSE) ||
        !WriteStyle(file, kFixStyle, KmlSiteAddress(kFixIcon), fixColour, 0.7, 0.5, -1))
      return 0;
    const CString title = StrTitleCaseFromIds(word, kIdsFix, kStrLabelKeepWords, CString());
    for (int i = 0; i < analysis->GetResultCount(); ++i) {
      const FThermalResult* result = analysis->GetResult(i);
      if (!result || !result->IsClimb()) continue;
      // A climb over fixes 2 to 5 puts fix 2 among the lows and fix 5 among the highs.
      const FFixCursor fix(flight_, static_cast<LONG>(high ? result->GetRange().GetHigh() : result->GetRange().GetLow()));
      if (!WriteFix(file, fix, title)) return 0;
    }
    if (!EndFolder(file)) return 0;
  }
  if (!BeginFolder(file, StrPluralFromId(kIdsThermalWord), FALSE) ||
      !WriteStyle(file, kKmlThermalStyle, KmlSiteAddress(kThermalIcon), "800000ff", 0.8, 0.6, -1))
    return 0;
  // Glides and null results need no test here, since WriteThermal passes over them with 1.
  for (int i = 0; i < analysis->GetResultCount(); ++i)
    if (!WriteThermal(file, analysis->GetResult(i))) return 0;
  if (!EndFolder(file)) return 0;
  // Events are asked for only when the task has a leg, and then a flight without a performance
  // makes the whole method return 0, after the thermals are already in the file.
  if (KmlTaskHasLeg(sources_.task) && !WriteEvents(file, flight_->GetPerformance())) return 0;
  return EndFolder(file);
}
