/*
 * Keeps the waypoint table of the selected chart and replaces it when a file is loaded or created.
 * The file's path is read from and written to the chart's own settings through the manager.
 * LoadWaypoints and NewWaypointFile drop the old table before they make the new one, so a pointer
 * got from WaypointsOf must not be kept across them. Select and merge work on a held table in
 * place.
 */
#include "waypoints/chart_waypoints.h"

#include <new>

#include "charts/flight_chart_manager.h"
#include "charts/string_ids.h"
#include "foundation/file_definitions.h"
#include "foundation/paths.h"
#include "foundation/reporting.h"
#include "map/map_document.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "storage/file_type_list.h"
#include "storage/path_prompts.h"
#include "waypoints/waypoint_merge.h"
#include "waypoints/waypoints.h"

FChartWaypoints::FChartWaypoints(FChartManager& manager) : manager_(manager) {}

FChartWaypoints::~FChartWaypoints() = default;

FChartWaypoints* FChartWaypoints::Of(const FFlightChartManager* manager) {
  return manager ? dynamic_cast<FChartWaypoints*>(manager->GetWaypointContents()) : nullptr;
}

FWaypoints* FChartWaypoints::WaypointsOf(const FFlightChartManager* manager) {
  const FChartWaypoints* part = Of(manager);
  return part ? part->GetChartWaypoints() : nullptr;
}

int FChartWaypoints::LoadWaypoints() {
  waypoints_.reset();
  std::unique_ptr<FWaypoints> waypoints(new (std::nothrow) FWaypoints(manager_.ReadChartString("Waypoints", CString())));
  if (!waypoints) {
    ReportMemory("FliChrtMgr:LoadWpts:E001", CString());
    return 0;
  }
  const int loaded = waypoints->Load();
  // A load can succeed without a file. The result is then nonzero but no table is kept, so callers
  // must still test for null.
  if (loaded && !waypoints->GetPathName().IsEmpty()) waypoints_ = std::move(waypoints);
  return loaded;
}

BOOL FChartWaypoints::NewWaypointFile(BOOL updateViews) {
  const CString proposal = PathReplaceTitle(manager_.ReadChartString("Waypoints", CString()), StrLoad(kIdsNewWord));
  const CString path = FOutputPathPrompt(kFileTypeWaypoint, kIdsNewWaypointFile, proposal).GetPath();
  if (path.IsEmpty()) return 0;
  // Written first, because the new table takes its path from the setting read back below.
  manager_.WriteChartString("Waypoints", path);
  waypoints_.reset();
  std::unique_ptr<FWaypoints> waypoints(new (std::nothrow) FWaypoints(manager_.ReadChartString("Waypoints", CString())));
  if (!waypoints) return 0;
  if (waypoints->CreateFile()) waypoints_ = std::move(waypoints);
  if (updateViews)
    if (ROroDocument* document = GetActiveMapDocument()) document->UpdateAllViews(nullptr, kHintWaypointsChanged, nullptr);
  return 1;
}

void FChartWaypoints::SelectWaypointFile() {
  // Remembers whether the table was made only for the prompt: a selection that fails drops that
  // one, but leaves a table held before.
  const bool made = !waypoints_;
  if (made) waypoints_.reset(new (std::nothrow) FWaypoints(CString()));
  if (!waypoints_) return;
  if (!waypoints_->SelectFile() && made) waypoints_.reset();
}

void FChartWaypoints::MergeWaypoints() {
  if (!waypoints_) return;
  const CString path = FInputPathPrompt(FFileTypeList{kFileTypeCsv, kFileTypeCup}, kIdsSelectMergeInput,
                                        manager_.ReadChartString("WaypointMerge", CString()))
                           .GetPath();
  if (path.IsEmpty()) return;
  manager_.WriteChartString("WaypointMerge", path);
  FWaypointMergeSettings settings;
  settings.ask = TRUE;
  FWaypointMerge(path).Merge(waypoints_.get(), settings);
}
