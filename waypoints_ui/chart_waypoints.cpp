/*
 * Keeps a chart's waypoint table and its companion in step with the file path stored in the chart
 * string "Waypoints". Loading, creating and selecting leave either a table with whatever companion
 * the maker calls for, or neither. The companion is built from a reference to the table, so it is
 * released before the table and made anew once another file has been read. Merging changes the
 * held table in place and leaves the companion alone.
 */
#include "waypoints_ui/chart_waypoints.h"

#include <new>
#include <utility>

#include "charts/flight_chart_manager.h"
#include "charts/string_ids.h"
#include "foundation/file_type_ids.h"
#include "foundation/paths.h"
#include "foundation/reporting.h"
#include "map/map_document.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "storage/file_type_list.h"
#include "ui/options_document.h"
#include "ui/box_report_sink.h"
#include "ui/path_prompts.h"
#include "ui/status_bar_progress.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoint_merge.h"
#include "waypoints_ui/waypoint_merge_windows.h"
#include "waypoints/waypoints.h"

namespace {

// Asks for a file starting from the chart's "Waypoints" and loads it into the table; a file that
// cannot be loaded gives the previous one back. The document hears hint 47. The first load's
// result; 0 without a current chart.
BOOL SelectTableFile(FWaypoints& table, ROroDocument& document, FOptionsDocument& chartStrings) {
  if (!document.GetCurrentChart()) return 0;
  const CString setting = chartStrings.ReadChartString("Waypoints", CString());
  const CString chosen = FInputPathPrompt(kFileTypeWaypoint, kIdsSelectWaypointFile, setting).GetPath();
  // An empty path leaves the table, the setting and the views as they were.
  if (chosen.IsEmpty()) return 0;
  table.ClearBlocks();
  table.SetPathName(chosen);
  const int loaded = table.Load();
  // The setting changes only once the new file has loaded, so after a failure it still names the
  // file to go back to. The result of that second load is not returned; the caller sees 0 and
  // compares paths.
  if (loaded) {
    chartStrings.WriteChartString("Waypoints", chosen);
  } else {
    table.ClearBlocks();
    table.SetPathName(setting);
    table.Load();
  }
  document.UpdateAllViews(nullptr, kHintWaypointsChanged, nullptr);
  return loaded;
}

}  // namespace

FChartWaypoints::FChartWaypoints(FChartManager& manager, FWaypointCompanionMaker makeCompanion)
    : manager_(manager), makeCompanion_(std::move(makeCompanion)) {}

FChartWaypoints::~FChartWaypoints() = default;

void FChartWaypoints::Drop() {
  companion_.reset();
  waypoints_.reset();
}

// Needs a held table, which it dereferences. On failure the companion is null but the table stays,
// so callers follow with Drop to keep the two together.
BOOL FChartWaypoints::Accompany(BOOL createFile) {
  companion_.reset();
  if (!makeCompanion_) return 1;
  std::unique_ptr<FWaypointCompanion> companion = makeCompanion_(*waypoints_);
  // The companion stays local until its file is created or read, so GetCompanion never hands out
  // one that failed.
  if (!companion || !(createFile ? companion->CreateFile() : companion->Load())) return 0;
  companion_ = std::move(companion);
  return 1;
}

FChartWaypoints* FChartWaypoints::Of(const FFlightChartManager* manager) {
  return manager ? dynamic_cast<FChartWaypoints*>(manager->GetWaypointContents()) : nullptr;
}

FWaypoints* FChartWaypoints::WaypointsOf(const FFlightChartManager* manager) {
  const FChartWaypoints* part = Of(manager);
  return part ? part->GetChartWaypoints() : nullptr;
}

int FChartWaypoints::LoadWaypoints() {
  Drop();
  std::unique_ptr<FWaypoints> waypoints(new (std::nothrow) FWaypoints(manager_.ReadChartString("Waypoints", CString())));
  if (!waypoints) {
    ReportMemory("FliChrtMgr:LoadWpts:E001", CString());
    return 0;
  }
  const int loaded = waypoints->Load();
  // A nonzero load without a path still returns nonzero while no table is held, so the result
  // alone does not prove that GetChartWaypoints gives one.
  if (!loaded || waypoints->GetPathName().IsEmpty()) return loaded;
  waypoints_ = std::move(waypoints);
  if (Accompany(FALSE)) return loaded;
  Drop();
  return 0;
}

BOOL FChartWaypoints::NewWaypointFile(BOOL updateViews) {
  const CString proposal = PathReplaceTitle(manager_.ReadChartString("Waypoints", CString()), StrLoad(kIdsNewWord));
  const CString path = FOutputPathPrompt(kFileTypeWaypoint, kIdsNewWaypointFile, proposal).GetPath();
  if (path.IsEmpty()) return 0;
  manager_.WriteChartString("Waypoints", path);
  Drop();
  std::unique_ptr<FWaypoints> waypoints(new (std::nothrow) FWaypoints(manager_.ReadChartString("Waypoints", CString())));
  if (!waypoints) return 0;
  if (waypoints->CreateFile()) {
    waypoints_ = std::move(waypoints);
    // A waypoint file without its companion counts as a failure.
    if (!Accompany(TRUE)) Drop();
  }
  // The old table is gone by now whether or not a new one was made, so the views are told in both
  // cases.
  if (updateViews)
    if (ROroDocument* document = GetActiveMapDocument()) document->UpdateAllViews(nullptr, kHintWaypointsChanged, nullptr);
  return 1;
}

void FChartWaypoints::SelectWaypointFile() {
  ROroDocument* document = GetActiveMapDocument();
  FOptionsDocument* chartStrings = GetOptionsDocument();
  // Without a held table an empty one is made to load into, and dropped again below if nothing is
  // selected.
  const bool made = !waypoints_;
  if (made) waypoints_.reset(new (std::nothrow) FWaypoints(CString()));
  if (!waypoints_) return;
  // A failed selection reloads the file named by the setting, which may differ from the one held
  // before; a changed path then calls for a new companion too.
  const CString before = waypoints_->GetPathName();
  const BOOL selected = document && chartStrings && SelectTableFile(*waypoints_, *document, *chartStrings);
  if (!selected && made) {
    Drop();
    return;
  }
  // The companion follows a file read anew.
  if ((selected || waypoints_->GetPathName() != before) && !Accompany(FALSE)) Drop();
}

void FChartWaypoints::MergeWaypoints() {
  if (!waypoints_) return;
  const CString path = FInputPathPrompt(FFileTypeList{kFileTypeCsv, kFileTypeCup}, kIdsSelectMergeInput,
                                        manager_.ReadChartString("WaypointMerge", CString()))
                           .GetPath();
  if (path.IsEmpty()) return;
  // Stored before the merge runs, so the next prompt starts from this file however the merge ends.
  manager_.WriteChartString("WaypointMerge", path);
  FWaypointMergeSettings settings;
  settings.ask = TRUE;
  FWaypointMerge(path, BoxReportSink(), StatusBarProgress(), WaypointMergeWindows()).Merge(waypoints_.get(), settings);
}
