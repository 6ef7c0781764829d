/*
 * Owns the airspace of one chart and hands the flight document's current flight to each load,
 * import and file selection. A load drops the held airspace before it builds the new one, so edits
 * survive only if QuerySaveChanges ran first. Import and selection work on the held object instead
 * and make one only when there is none.
 */
#include "airspace/chart_airspace.h"

#include <new>

#include "airspace/airspace.h"
#include "charts/flight_chart_manager.h"
#include "charts/string_ids.h"
#include "flight/flight_document.h"
#include "foundation/reporting.h"
#include "messages/active_views.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"

FChartAirspace::FChartAirspace(FChartManager& manager, const FFlightDocument* flights)
    : manager_(manager), flights_(flights) {}

FChartAirspace::~FChartAirspace() = default;

CFlight* FChartAirspace::CurrentFlight() const { return flights_ ? flights_->GetCurrentFlight() : nullptr; }

FChartAirspace* FChartAirspace::Of(const FFlightChartManager* manager) {
  // The cast gives null for contents of another kind, just as for no contents.
  return manager ? dynamic_cast<FChartAirspace*>(manager->GetAirspaceContents()) : nullptr;
}

FAirspace* FChartAirspace::AirspaceOf(const FFlightChartManager* manager) {
  const FChartAirspace* part = Of(manager);
  return part ? part->GetChartAirspace() : nullptr;
}

void FChartAirspace::QuerySaveChanges() {
  if (airspace_) airspace_->QuerySaveChanges();
}

// The result and the held pointer can differ: a reload that succeeds with an empty file path
// returns its nonzero result, yet airspace_ stays null.
int FChartAirspace::LoadAirspace() {
  if (airspace_ && airspace_->HasUnsavedChanges())
    if (FRunLog* log = GetRunLog())
      log->WriteLog(FMessage::WithArgument(kIdsChangesDiscarded, StrLoad(kIdsAirspaceWord)).GetText(), 0, FALSE);
  airspace_.reset();
  std::unique_ptr<FAirspace> airspace(new (std::nothrow) FAirspace(manager_.ReadChartString("AirspaceLayer", CString())));
  if (!airspace) {
    ReportMemory("FliChrtMgr:LoadAir:E001", CString());
    return 0;
  }
  const int loaded = airspace->Reload(TRUE, CurrentFlight());
  if (loaded && !airspace->GetFilePath().IsEmpty()) airspace_ = std::move(airspace);
  return loaded;
}

void FChartAirspace::ImportAirspace(FReportSink& sink, FWorkProgress& progress) {
  const bool made = !airspace_;
  if (made) airspace_.reset(new (std::nothrow) FAirspace(CString()));
  if (!airspace_) return;
  // Only an object made by this call is dropped on failure; an airspace held before it stays.
  if (!airspace_->Import(sink, progress, CurrentFlight()) && made) airspace_.reset();
}

void FChartAirspace::SelectAirspaceFile() {
  const bool made = !airspace_;
  if (made) airspace_.reset(new (std::nothrow) FAirspace(CString()));
  if (!airspace_) return;
  if (!airspace_->SelectFile(CurrentFlight()) && made) airspace_.reset();
}

void FChartAirspace::RevertAirspace() {
  // The result is ignored: the old airspace is gone even when the reload failed, so the views are
  // told either way.
  LoadAirspace();
  UpdateActiveViews(kHintAirspaceReverted);
}
