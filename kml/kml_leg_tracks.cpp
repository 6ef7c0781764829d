// The air track cut at the task points' achieving fixes: one placemark per leg of the flight's
// task performance, from the take-off to the landing.
#include <vector>

#include "analysis/performance.h"
#include "analysis/string_ids.h"
#include "analysis/track_analysis.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_flight_texts.h"
#include "kml/kml_interpolation_lines.h"
#include "kml/kml_polyline.h"
#include "kml/string_ids.h"
#include "messages/report_sink.h"
#include "messages/run_log.h"
#include "messages/work_progress.h"
#include "tasks/task.h"

namespace {

// The interpolated track's pieces by their index in the flying range; empty without a track analysis.
std::vector<const FGridPolyline*> InterpolationPieces(CFlight* flight) {
  std::vector<const FGridPolyline*> pieces;
  FTrackAnalysis* analysis = flight->GetTrackAnalysis();
  if (!analysis) return pieces;
  FGridPolylineCursor cursor(&analysis->GetInterpolations());
  while (cursor.Next()) pieces.push_back(static_cast<const FGridPolyline*>(cursor.GetCurrent()));
  return pieces;
}

}  // namespace

int FKMLFlightExport::WriteLegTracks(FTextFile* file) {
  const FTask* task = sources_.task;
  if (!file || !flight_ || !KmlTaskHasLeg(task)) return 0;
  for (LONG leg = 0; leg < task->GetPointCount(); ++leg)
    if (!WriteLegTrack(file, leg)) return 0;
  return WriteLegTrack(file, -1);
}

int FKMLFlightExport::WriteLegTrack(FTextFile* file, LONG leg) {
  const FPerformance* performance = flight_ ? flight_->GetPerformance() : nullptr;
  if (!file || !performance) return 0;
  if (!BeginPlacemark(file, KmlLegName(leg), TRUE, kKmlAirStyle) || !BeginLineString(file, "absolute")) return 0;
  // The piece of the range's first fix belongs to the leg before, so that legs join without overlap.
  const FFlightRange range = performance->GetLegRange(static_cast<int>(leg));
  if (!range.IsEmpty()) {
    FFixCursor fix(flight_, static_cast<LONG>(range.GetLow()));
    const std::vector<const FGridPolyline*> pieces = InterpolationPieces(flight_);
    FRunLog* log = GetRunLog();
    if (log) log->ResetErrorCount();
    while (!fix.IsUnpositioned() && static_cast<DWORD>(fix.GetRecordNumber()) < range.GetHigh() && fix.Next()) {
      const int k = fix.GetRangeOffset();
      if (k < 0 || k >= static_cast<int>(pieces.size()) || pieces[static_cast<size_t>(k)]->GetCount() <= 0) continue;
      KmlWriteInterpolation(file, *pieces[static_cast<size_t>(k)], fix, sources_.projection);
      progress_.Step(1);
      if (log && log->TooManyErrors()) {
        reports_.Warn(kIdsErrorThresholdReached, {}, kLogTextAlone);
        break;
      }
    }
  }
  return EndLineString(file) && EndPlacemark(file) ? 1 : 0;
}
