// CFlight's fitting to the document: the chart, the grid coordinates, the declared task and the
// analyses, before the flight joins the document's flight list.
#include <memory>
#include <new>

#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_document.h"
#include "flight/flight_list.h"
#include "flight/string_ids.h"
#include "foundation/decimal.h"
#include "geo/geo_point.h"
#include "geo/projection.h"
#include "geo/waypoint.h"
#include "messages/report_sink.h"
#include "messages/str_edit.h"
#include "tasks/task.h"
#include "tasks/task_control.h"

namespace {

constexpr char kElevationPicture[] = "99999999990.0999999999999999";
// A site farther than this from the take-off is not where the glider left the ground.
constexpr double kTakeOffSiteRadius = 2000;  // metres

BOOL SameTask(const FTask& one, const FTask& other) {
  if (one.GetName() != other.GetName() || one.GetPointCount() != other.GetPointCount()) return 0;
  for (int i = 0; i < one.GetPointCount(); ++i) {
    const FGeoPoint a = one.GetGeoPoint(i);
    const FGeoPoint b = other.GetGeoPoint(i);
    if (a.GetLatitude() != b.GetLatitude() || a.GetLongitude() != b.GetLongitude()) return 0;
  }
  return 1;
}

// The importers append a declaration's points bare; a task is flown through its zones.
bool LacksZones(const FTask& task) {
  for (int i = 0; i < task.GetPointCount(); ++i)
    if (!task.GetZone(i)) return true;
  return false;
}

// Null after a memory error.
std::unique_ptr<FTask> CopyTask(const FTask& task) {
  std::unique_ptr<FTask> copy(new (std::nothrow) FTask(FALSE, task.GetProjectionId()));
  if (!copy) return copy;
  copy->SetName(task.GetName());
  for (int i = 0; i < task.GetPointCount(); ++i) {
    copy->AppendWaypoint(task.GetWaypoint(i));
    if (const FTaskControl* zone = task.GetZone(i)) copy->SetZoneAt(i, zone->Clone());
  }
  return copy;
}

}  // namespace

void CFlight::TakeSiteElevation(const FFlightDocument& document) {
  const FFixCursor takeOff(this, analyses_ ? analyses_->GetTakeOffFix() : 0);
  if (takeOff.IsUnpositioned()) return;
  FGeoPoint site;
  // No site, or one without an elevation, says nothing of the take-off altitude.
  const CString elevation = StrTrimmed(document.FindChartSiteElevation(takeOff.GetGridPoint(), &site));
  if (elevation.IsEmpty() || site.DistanceTo(takeOff.GetGeoPoint()) > kTakeOffSiteRadius) return;
  SetTakeOffAltitude(FDecimal::FromText(elevation, 0, CString(), kElevationPicture).GetValue());
}

CString CFlight::FindTakeOffSiteName(const FFlightDocument& document) {
  const FFixCursor takeOff(this, analyses_ ? analyses_->GetTakeOffFix() : 0);
  if (takeOff.IsUnpositioned()) return CString();
  FGeoPoint site;
  CString name;
  document.FindChartSiteElevation(takeOff.GetGridPoint(), &site, &name);
  if (name.IsEmpty() || site.DistanceTo(takeOff.GetGeoPoint()) > kTakeOffSiteRadius) return CString();
  return StrTrimmed(name);
}

int CFlight::PrepareForDocument(FFlightDocument* document, int import, FReportSink& reports,
                                FWorkProgress& progress) {
  FFlightList* flights = document ? document->GetFlightList() : nullptr;
  if (!flights || !document->HasCurrentChart() || !GetSummary()) return 0;
  if (flights->IsNotEmpty()) {
    if (!document->DoesCurrentChartProjectFlight(*this)) {
      reports.Warn(kIdsFlightOutsideChart, {GetFileName(), document->GetCurrentChartName()});
      return 0;
    }
  } else if (!document->SelectChartForFlight(*this)) {
    return 0;
  }
  // The selection may have replaced the chart.
  const FProjection* projection = document->GetCurrentChartProjection();
  if (!projection) return 0;
  if (projectionId_ == projection->GetId() && (flightFlags_ & kFlightGridValid))
    ComputeBounds();
  else {
    Reproject(*projection, progress);
    // Turn points are kept geographic: their grid points, and the zones on them, follow the chart.
    if (task_) task_->RefreshWaypoints();
  }

  FTask* current = document->GetCurrentTask();
  if (!current) return 0;
  const bool declared = task_ && task_->GetPointCount() > 0;
  if (import && declared && LacksZones(*task_)) task_->BuildZones();
  const bool adopted = current->GetPointCount() < 2 && declared;
  const bool same = !adopted && task_ && SameTask(*task_, *current);
  if (adopted) {
    std::unique_ptr<FTask> copy = CopyTask(*task_);
    if (!copy) return 0;
    document->SetCurrentTask(copy.release(), nullptr);
  }
  if (import) TakeSiteElevation(*document);
  // Against the task now current: the one adopted, when it was.
  if (import || !(adopted || same) || !analyses_->HasStoredPerformance())
    AnalysePerformance(document->GetCurrentTask(), 1, progress);
  if (adopted) document->AddTaskTemporaries();
  AnalyseThermals(document->GetCurrentTask(), reports, progress);
  analyses_->AnalyseHeights();
  return 1;
}
