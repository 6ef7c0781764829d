// The flight document's tour folder: the flight's tour, or a tour per task leg, each smoothed
// into arcs at its corners, with the tour report when asked for.
#include "analysis/performance.h"
#include "analysis/string_ids.h"
#include "flight/flight.h"
#include "foundation/dword_option.h"
#include "foundation/import_status.h"
#include "foundation/text_file.h"
#include "import/string_ids.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_flight_texts.h"
#include "kml/kml_flight_tour.h"
#include "kml/kml_leg_tour.h"
#include "kml/string_ids.h"
#include "map/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/plural.h"
#include "messages/run_tables.h"
#include "messages/str_build.h"
#include "tasks/task.h"

namespace {

constexpr const char kTourStyle[] = "TourStyle";
constexpr const char kTourColour[] = "ff606060";
constexpr double kTourWidth = 1.0;
// Corners are rounded with arcs of at most this tangent length, stepped at 5 degrees.
constexpr double kSmoothLimit = 250.0;
constexpr double kSmoothAngle = 0.08726646259722222;

BOOL Reporting() { return FFlagOption("REPORTS,KML,0,tour").IsSet(); }

// After the tour's coordinate lines: its heading, the document's path (not the temporary file's), the task and leg (leg tours only),
// the points written, and the closing heading.
void AddTourReport(FImportStatus* report, const CString& path, const FKMLPolyline& tour, const FTask* task,
                   const LONG* leg) {
  if (!report) return;
  report->AddReportLine(FImportStatus::kBlockStart, StrLoad(kIdsKmlReportStart));
  report->AddReportLine(FImportStatus::kBlockLine, path);
  report->AddReportLine(FImportStatus::kBlockLine, "\n");
  if (leg) {
    report->AddReportLine(FImportStatus::kBlockLine,
                          StrLabelledFromId(kIdsIgcRecordTask, task ? task->GetName() : CString(), true));
    report->AddReportLine(FImportStatus::kBlockLine, StrLabelledNumberFromId(kIdsLegWord, static_cast<int>(*leg), true));
  }
  report->AddReportLine(FImportStatus::kBlockLine,
                        StrLabelledNumber(StrPluralFromId(kIdsPointWord), tour.GetCount(), true));
  report->AddReportLine(FImportStatus::kClosingHeading, StrLoad(kIdsKmlReportEnd));
}

}  // namespace

int FKMLFlightExport::WriteTours(FTextFile* file, FImportStatus* report) {
  if (!file || !flight_) return 0;
  const FRunTables* tables = GetRunTables();
  if (!BeginFolder(file, StrJoin(tables ? tables->GetAppName() : CString(), StrLoad(kIdsTourNoun)), TRUE) ||
      !WriteStyle(file, kTourStyle, CString(), kTourColour, -1, -1, kTourWidth))
    return 0;
  const int written = KmlTaskHasLeg(sources_.task) ? WriteLegTours(file, report) : WriteFlightTour(file, report);
  return written && EndFolder(file) ? 1 : 0;
}

int FKMLFlightExport::WriteFlightTour(FTextFile* file, FImportStatus* report) {
  if (!file || !flight_) return 0;
  FKMLFlightTour tour(flight_, progress_);
  if (!BeginPlacemark(file, "flight tour", FALSE, kTourStyle) || !BeginLineString(file, "absolute")) return 0;
  tour.Smooth(kSmoothLimit, kSmoothAngle);
  tour.WriteTour(file, sources_.projection, report);
  if (Reporting()) AddTourReport(report, GetName(), tour, nullptr, nullptr);
  return EndLineString(file) && EndPlacemark(file) ? 1 : 0;
}

int FKMLFlightExport::WriteLegTours(FTextFile* file, FImportStatus* report) {
  const FPerformance* performance = flight_ ? flight_->GetPerformance() : nullptr;
  if (!file || !performance || !KmlTaskHasLeg(sources_.task)) return 0;
  const int last = performance->GetLastAchievedIndex();
  for (LONG leg = 0; leg <= last; ++leg) WriteLegTour(file, leg, report);
  // A last point reached only partly counts as achieved, so the leg after it may lie past the
  // task's end: the rest of the flight is then the landing leg.
  const bool inProgress = !performance->IsComplete() && last + 1 < sources_.task->GetPointCount();
  WriteLegTour(file, inProgress ? last + 1 : -1, report);
  return 1;
}

int FKMLFlightExport::WriteLegTour(FTextFile* file, LONG leg, FImportStatus* report) {
  const FTask* task = sources_.task;
  if (!file || !flight_ || !task || !flight_->GetPerformance()) return 0;
  FKMLLegTour tour(flight_, task, leg, progress_);
  if (!BeginPlacemark(file, KmlLegName(leg), FALSE, kTourStyle) || !BeginLineString(file, "absolute")) return 0;
  tour.Smooth(kSmoothLimit, kSmoothAngle);
  tour.WriteTour(file, sources_.projection, report);
  if (Reporting()) AddTourReport(report, GetName(), tour, task, &leg);
  return EndLineString(file) && EndPlacemark(file) ? 1 : 0;
}
