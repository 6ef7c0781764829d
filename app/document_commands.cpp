// The flight document's commands of the File, View, Waypoint, Task, Chart and Window menus and
// of the keys without a menu item, each with the rule that enables, checks or labels its item.
// A rule acts only while the main frame is ready; otherwise the item keeps its state.
#include <utility>

#include "airspace/airspace.h"
#include "airspace_ui/airspace_transit_dialog.h"
#include "airspace/chart_airspace.h"
#include "airspace/flight_transits.h"
#include "airspace/transit_analysis.h"
#include "airspace_formats/notam_export.h"
#include "analysis/performance_dialog.h"
#include "analysis/thermal_analysis_dialog.h"
#include "app/flight_inspect_dialog.h"
#include "app/gaggle_dialog.h"
#include "app/map_layers_dialog.h"
#include "app/skorvelan_doc.h"
#include "app/skorvelan_main.h"
#include "app/string_ids.h"
#include "charts/chart.h"
#include "charts/flight_chart_manager.h"
#include "charts/select_chart_dialog.h"
#include "flight/flight.h"
#include "flight_ui/flight_browser.h"
#include "foundation/import_status.h"
#include "foundation/time_of_day.h"
#include "kml/kml_flight_texts.h"
#include "map/browse_tiles_dialog.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "notam_ui/notam_download.h"
#include "notam_ui/notam_filter_dialog.h"
#include "notam_ui/notam_print.h"
#include "notam/notam_reference_files.h"
#include "platform/mfc/cmd_target.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/window_types.h"
#include "replay/flight_summary_dialog.h"
#include "replay/replay_control.h"
#include "shell/main_frame.h"
#include "shell/measure_dialog.h"
#include "shell/tool_bar.h"
#include "shell/tool_manager.h"
#include "shell/user_layer.h"
#include "tasks_ui/new_task_dialog.h"
#include "tasks/task.h"
#include "tasks_ui/task_briefing_dialog.h"
#include "tasks_ui/task_browse_dialog.h"
#include "tasks/task_store.h"
#include "tasks_ui/waypoint_task_store.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints_ui/chart_waypoints.h"
#include "waypoints_ui/waypoint_browser.h"
#include "waypoints_ui/waypoint_collect_dialog.h"
#include "waypoints/waypoints.h"

namespace {

// The Window > Copy rules look for the views with these two ids in the main frame and grey their
// items when the view is not there.
constexpr int kViewInstruments = 2211;
constexpr int kViewBarograph = 2212;
// Both limits are exclusive: at a scale of exactly 1.0 zooming in is greyed, and at exactly
// 100000.0 zooming out is. A scale of 50 allows both.
constexpr double kLargestZoomInScale = 1.0;
constexpr double kLargestZoomOutScale = 100000.0;

}  // namespace

// Readiness is tested at each update, not when the rule is added, so rules can be registered
// before the main frame is ready. The rule is moved into the stored handler because that handler
// outlives this call.
void FSkorvelanDoc::AddRule(UINT id, std::function<void(CCmdUI*)> rule) {
  OnUpdateCommandUI(id, [rule = std::move(rule)](CCmdUI* ui) {
    if (FMainFrame::IsReady()) rule(ui);
  });
}

// The test runs again at each update, so the item follows the document's state. It must not refer
// to locals of the registering function, which are gone by then.
void FSkorvelanDoc::AddEnableRule(UINT id, std::function<BOOL()> test) {
  AddRule(id, [test = std::move(test)](CCmdUI* ui) { ui->Enable(test()); });
}

// 0 stands for no activity and is also the answer without a process manager, so rules that compare
// with 0 treat a missing manager as idle.
int FSkorvelanDoc::GetActivity() const { return processManager_ ? processManager_->GetProcessKind() : 0; }

int FSkorvelanDoc::GetMapTool() const { return toolManager_ ? toolManager_->GetToolKind() : 0; }

// A replay control that exists but is not running counts as no replay. The rules for Inspect,
// Measure and the thermals rest on this.
BOOL FSkorvelanDoc::IsReplayRunning() const { return replayControl_ && replayControl_->IsRunning(); }

// Without a replay control the caller gets a default FTime, not an error.
FTime FSkorvelanDoc::GetReplayTime() const { return replayControl_ ? replayControl_->GetReplayTime() : FTime(); }

void FSkorvelanDoc::SetReplayTime(const FTime& time) {
  if (replayControl_) replayControl_->SetReplayTime(time);
}

// FALSE means the key was not used here, and it is also the answer without a replay control, so
// the caller can go on handling the key.
BOOL FSkorvelanDoc::PreTranslateReplayKey(const MSG* message) {
  return replayControl_ && replayControl_->PreTranslateKey(message);
}

void FSkorvelanDoc::InspectFlight(CFlight* flight, DWORD placement) { FFlightInspectDialog::Open(flight, placement); }

void FSkorvelanDoc::InspectThermal(FThermalResult* result) { FThermalInspectDialog::Open(result, FDialog::kPlaceTop); }

// A task needs two points to count: one with a single point is refused like a missing one. Modify,
// briefing, clear and the task template all depend on this, and a TRUE result also guarantees that
// currentTask_ is not null.
BOOL FSkorvelanDoc::IsTaskOk() const { return currentTask_ && currentTask_->GetPointCount() >= 2; }

// An airspace object alone is not enough, it must have current definitions too. Rules that merely
// need the object test GetChartAirspace instead.
BOOL FSkorvelanDoc::IsChartAirspaceLoaded() const {
  const FAirspace* airspace = GetChartAirspace();
  return airspace && airspace->HasCurrentDefinitions();
}

// The code travels in the hint's object pointer. It is a number such as 1 or 32, so a view that
// receives kHintZoom must cast it back and never dereference it.
void FSkorvelanDoc::Zoom(LPARAM code) { CallUpdateAllViews(nullptr, kHintZoom, reinterpret_cast<CObject*>(code)); }

void FSkorvelanDoc::OnFileSave() {
  CFlight* flight = GetCurrentFlight();
  // Handlers check their own preconditions instead of relying on their rules, because a rule
  // leaves the item as it is while the main frame is not ready.
  if (!flight) return;
  // A damaged flight's file is not written over: what was intact goes to a file of its own.
  if (flight->IsDamaged())
    SaveImportedFlight();
  else
    flight->Save(GetCurrentTask(), BoxReportSink());
}

// The command is a toggle: a second call switches the tool off again, and no dialog may appear
// then.
void FSkorvelanDoc::OnViewMeasure() {
  if (!toolManager_) return;
  toolManager_->ToggleTool(FToolManager::kToolMeasure, FUserLayer::kLayerId);
  // Reads back what the toggle did. The dialog opens only if measuring on the user layer is now
  // the selected tool.
  if (toolManager_->GetToolKind() != FToolManager::kToolMeasure || toolManager_->GetToolLayer() != FUserLayer::kLayerId) return;
  auto* dialog = new FMeasureDialog(FToolManager::kToolMeasure);
  // A modeless dialog deletes itself with its window; one never made is ours to delete.
  if (!dialog->CreateModeless(AfxGetMainWnd())) delete dialog;
}

// The order matters: the active layer changes first, so that CloseStaleInspector judges an open
// inspector against the new layer. An inspector of the flight layer, for example, is closed once
// the step has left that layer.
void FSkorvelanDoc::StepLayer(BOOL forward) {
  StepActiveLayer(forward);
  if (toolManager_) {
    toolManager_->SelectTool(FToolManager::kToolInspect, -1, FALSE);
    toolManager_->CloseStaleInspector();
  }
  // The tool bar is refreshed last, when layer and tool both have their new values, and only if it
  // is an FToolBar whose window exists.
  if (FMainFrame* frame = GetMainFrame())
    if (auto* bar = dynamic_cast<FToolBar*>(frame->GetToolBar()); bar && bar->GetSafeHwnd()) bar->RefreshBoxes();
}

void FSkorvelanDoc::OnTaskNew() {
  const FChart* chart = GetCurrentChart();
  if (!chart) return;
  // Title kind 0 means that nothing is shown yet. The whole chart is brought up first, so that the
  // definition starts on a visible map.
  if (GetTitleKind() == 0) ShowExtent(chart->GetGridRect(), 0);
  // Toggling lets the same command end a definition that is already in progress, including one
  // that was started through Task > Modify.
  if (processManager_) processManager_->ToggleProcess(FProcessManager::kProcessTaskDefinition, nullptr);
}

// The steps must stay in this order: TaskChanged may set a title for the emptied task, and
// ClearTitle then takes a task title, kind 2, away again. Clearing the title first would let the
// retitling bring it back.
void FSkorvelanDoc::OnTaskClear() {
  if (!currentTask_) return;
  currentTask_->Clear();
  TaskChanged(nullptr);
  // Retitling gives the empty task a task title of its own: the map's title it is instead.
  ClearTitle(2);
}

void FSkorvelanDoc::OnChartSelect() {
  const FChart* chart = GetCurrentChart();
  if (!chart) return;
  const CString name = FSelectChartDialog(chartManager_).ChooseChart();
  // An empty name means that the dialog was cancelled; contents and chart stay as they are.
  if (name.IsEmpty()) return;
  // The name is compared before anything is closed. Choosing the current chart again keeps the
  // flight, while another chart closes the contents first. The 1 is a flag passed in a pointer
  // parameter, not an object.
  if (name != chart->GetName()) CloseContents(reinterpret_cast<CObject*>(1));
  // Select runs even for the chart that is already current. A missing manager and a failed
  // selection give the same warning, and for another chart the contents are closed by then.
  if (!chartManager_ || !chartManager_->Select(name, TRUE)) FMessage::FromId(kIdsDataLoadError).ShowWarning();
}

// Commands without a handler here (the NOTAM print) have no rule
// either: the frame greys an item nothing handles.
void FSkorvelanDoc::AddDocumentCommands() {
  // These four tests are shared by many rules. Each rule keeps its own copy, and since the lambdas
  // capture just the document, they ask for the flight, extent, waypoints or airspace anew at each
  // update.
  const auto flight = [this] { return GetCurrentFlight() != nullptr; };
  const auto extent = [this] { return GetMapExtent().HasBothEnds(); };
  const auto waypoints = [this] { return GetChartWaypoints() != nullptr; };
  const auto airspace = [this] { return GetChartAirspace() != nullptr; };

  // File.
  OnCommandId(kCmdFileImport, [this] { OnFileImport(); });
  OnCommandId(kCmdFilePause, [this] {
    if (replayControl_) replayControl_->TogglePause();
  });
  // Sets check and label but never enables or greys the item. Without a replay control it counts
  // as not paused, so the item reads Pause and is unchecked.
  AddRule(kCmdFilePause, [this](CCmdUI* ui) {
    const BOOL paused = replayControl_ && replayControl_->IsPaused();
    ui->SetCheck(paused);
    ui->SetText(StrLoad(paused ? kIdsContinueItem : kIdsPauseItem));
  });
  OnCommandId(kCmdFileReplay, [this] {
    if (processManager_) processManager_->ToggleProcess(FProcessManager::kProcessReplay, nullptr);
  });
  AddRule(kCmdFileReplay, [this](CCmdUI* ui) {
    // The replay itself must not grey its item, or it could not be switched off there. Another
    // activity does: during a task definition the item is greyed even with a flight loaded.
    ui->Enable(GetCurrentFlight() && (GetActivity() == 0 || GetActivity() == FProcessManager::kProcessReplay));
    ui->SetCheck(GetActivity() == FProcessManager::kProcessReplay);
  });
  OnCommandId(kCmdFileClose, [this] { OnFileClose(); });
  // Either one is enough: a map with a title can be closed without a flight, and a flight without
  // a title.
  AddEnableRule(kCmdFileClose, [this] { return GetTitleKind() != 0 || GetCurrentFlight(); });
  OnCommandId(kCmdFileSave, [this] { OnFileSave(); });
  AddEnableRule(kCmdFileSave, [this] {
    const CFlight* current = GetCurrentFlight();
    // Something must be modified, but not the fixes. With kModifiedTask alone Save is enabled;
    // with kModifiedTask and kModifiedFixData together it is greyed, and the flight has to go
    // through Save As.
    return current && current->GetModifiedFlags() != 0 && !(current->GetModifiedFlags() & kModifiedFixData);
  });
  OnCommandId(kCmdFileSaveAs, [this] { SaveImportedFlight(); });
  AddEnableRule(kCmdFileSaveAs, flight);
  OnCommandId(kCmdFileBrowse, [this] {
    FFlightBrowser browser(GetCurrentFlight());
    browser.DoModal();
  });
  AddEnableRule(kCmdFileBrowse, flight);
  OnCommandId(kCmdTaskPerformance, [this] {
    CFlight* current = GetCurrentFlight();
    // The dialog is handed null when there is no flight. The rule below asks for more than a
    // flight: its performance analysis and a current task must exist too.
    FPerformanceDialog dialog(current ? current->GetPerformance() : nullptr);
    dialog.DoModal();
  });
  AddEnableRule(kCmdTaskPerformance, [this] {
    const CFlight* current = GetCurrentFlight();
    return current && current->GetPerformance() && GetCurrentTask();
  });
  // This command has no rule, so it does not depend on a loaded flight: an item that has a handler
  // stays enabled by default.
  OnCommandId(kCmdGaggle, [] {
    FGaggleDialog gaggle;
    gaggle.DoModal();
  });
  OnCommandId(kCmdFlightSummary, [this] { RunFlightSummary(FlightHandle(GetCurrentFlight()), nullptr); });
  AddEnableRule(kCmdFlightSummary, flight);
  OnCommandId(kCmdThermals, [this] { RunThermalList(GetCurrentFlight()); });
  AddEnableRule(kCmdThermals, [this] {
    // The list is held back while a replay runs and while a task is being defined; a paused or
    // stopped replay is judged by what IsRunning reports.
    return GetCurrentFlight() && !IsReplayRunning() && GetActivity() != FProcessManager::kProcessTaskDefinition;
  });
  OnCommandId(kCmdAirspaceTransits, [this] {
    CFlight* current = GetCurrentFlight();
    // The analysis is made at the first request and looked up again afterwards, so opening the
    // dialog again reuses it. Without a flight the dialog is given null.
    if (current && !TransitAnalysisOf(*current)) MakeTransitAnalysis(*current);
    FAirspaceTransitDialog dialog(current ? TransitAnalysisOf(*current) : nullptr);
    dialog.DoModal();
  });
  AddEnableRule(kCmdAirspaceTransits, [this] { return GetCurrentFlight() && IsChartAirspaceLoaded(); });
  // The same analysis the transits dialog lists, written to the report file.
  OnCommandId(kCmdTransitReport, [this] {
    CFlight* current = GetCurrentFlight();
    if (!current) return;
    if (!TransitAnalysisOf(*current)) MakeTransitAnalysis(*current);
    // The lookup is repeated after the analysis was made, because it may still find none; no
    // report is written then.
    if (FTransitAnalysis* analysis = TransitAnalysisOf(*current)) analysis->WriteReport();
  });
  AddEnableRule(kCmdTransitReport, [this] { return GetCurrentFlight() && IsChartAirspaceLoaded(); });
  OnCommandId(kCmdExportFlight, [this] { OnFileExport(); });
  AddEnableRule(kCmdExportFlight, [this] {
    const CFlight* current = GetCurrentFlight();
    // A flight alone does not enable the export. KmlThermalAnalysis must also find a thermal
    // analysis for it.
    return current && KmlThermalAnalysis(current);
  });

  // View.
  OnCommandId(kCmdViewLayers, [] {
    ROroLayersDialog dialog;
    dialog.DoModal();
  });
  OnCommandId(kCmdInspect, [this] {
    if (toolManager_) toolManager_->ToggleTool(FToolManager::kToolInspect, -1);
  });
  AddRule(kCmdInspect, [this](CCmdUI* ui) {
    // Check and enabling are independent: during a running replay the item is greyed but still
    // shows whether the tool is selected.
    ui->SetCheck(GetMapTool() == FToolManager::kToolInspect);
    ui->Enable(!IsReplayRunning());
  });
  OnCommandId(kCmdMeasure, [this] { OnViewMeasure(); });
  AddRule(kCmdMeasure, [this](CCmdUI* ui) {
    ui->SetCheck(GetMapTool() == FToolManager::kToolMeasure);
    ui->Enable(!IsReplayRunning());
  });
  // Each pair ties a command to the code its views receive in the zoom hint. The handler must
  // capture the code by value, since the list is gone after the loop, long before the command is
  // chosen.
  for (const auto& [command, code] : {std::pair{kCmdZoomIn, 1}, std::pair{kCmdFineZoomIn, 17}}) {
    OnCommandId(command, [this, code] { Zoom(code); });
    // The extent is tested first, because a scale says nothing without a map. At 1.0 both commands
    // are greyed, at 1.5 both are enabled.
    AddEnableRule(command, [this] { return GetMapExtent().HasBothEnds() && GetMapScale() > kLargestZoomInScale; });
  }
  // The same pattern as for zooming in, with the upper limit: at 100000.0 both commands are
  // greyed, while zooming in still works.
  for (const auto& [command, code] : {std::pair{kCmdZoomOut, 2}, std::pair{kCmdFineZoomOut, 18}}) {
    OnCommandId(command, [this, code] { Zoom(code); });
    AddEnableRule(command, [this] { return GetMapExtent().HasBothEnds() && GetMapScale() < kLargestZoomOutScale; });
  }
  // These depend on the extent alone and stay enabled at both scale limits.
  for (const auto& [command, code] : {std::pair{kCmdZoomWhole, 32}, std::pair{kCmdZoom4, 4}, std::pair{kCmdZoom8, 8},
                                      std::pair{kCmdZoom64, 64}}) {
    OnCommandId(command, [this, code] { Zoom(code); });
    AddEnableRule(command, extent);
  }
  AddEnableRule(kCmdNextBackdropMode, extent);
  AddEnableRule(kCmdPreviousBackdropMode, extent);
  OnCommandId(kCmdNextLayer, [this] { StepLayer(TRUE); });
  OnCommandId(kCmdPreviousLayer, [this] { StepLayer(FALSE); });

  // Waypoint.
  OnCommandId(kCmdBrowseWaypoints, [this] {
    // Fetched anew at each command, because the chart and its waypoints can change between two
    // calls.
    if (FWaypoints* chartWaypoints = GetChartWaypoints()) FWaypointBrowser(chartWaypoints).Run();
  });
  AddEnableRule(kCmdBrowseWaypoints, waypoints);
  OnCommandId(kCmdNewWaypointFile, [this] {
    if (FChartWaypoints* part = FChartWaypoints::Of(chartManager_)) part->NewWaypointFile(TRUE);
  });
  // A new file needs no existing waypoint table, so a chart manager is enough. Testing for
  // waypoints here would grey the very command that creates the first table.
  AddEnableRule(kCmdNewWaypointFile, [this] { return chartManager_ != nullptr; });
  OnCommandId(kCmdSelectWaypointFile, [this] {
    if (FChartWaypoints* part = FChartWaypoints::Of(chartManager_)) part->SelectWaypointFile();
  });
  AddEnableRule(kCmdSelectWaypointFile, [this] { return chartManager_ != nullptr; });
  OnCommandId(kCmdMergeWaypoints, [this] {
    // Merging needs something to merge into, so the chart's waypoint table must exist besides the
    // part that manages it.
    if (FChartWaypoints* part = FChartWaypoints::Of(chartManager_); part && GetChartWaypoints()) part->MergeWaypoints();
  });
  AddEnableRule(kCmdMergeWaypoints, waypoints);
  OnCommandId(kCmdCollectWaypoints, [this] {
    if (!toolManager_) return;
    toolManager_->ToggleTool(FToolManager::kToolCollect, kLayerWaypoints);
    // A second press has switched the tool off, and then no dialog opens. Nor does one open when
    // the tool already has a window, which would give two dialogs for one tool.
    if (GetMapTool() == FToolManager::kToolCollect && !toolManager_->GetToolWindow()) FWaypointCollectDialog::Open();
  });
  // The waypoints test is captured by value; a reference to this function's local would dangle
  // when the menu is updated later.
  AddRule(kCmdCollectWaypoints, [this, waypoints](CCmdUI* ui) {
    ui->SetCheck(GetMapTool() == FToolManager::kToolCollect);
    ui->Enable(waypoints());
  });
  OnCommandId(kCmdExportWaypoints, [this] {
    if (FWaypoints* chartWaypoints = GetChartWaypoints()) chartWaypoints->Export();
  });
  AddEnableRule(kCmdExportWaypoints, waypoints);

  // Task.
  OnCommandId(kCmdTaskNew, [this] { OnTaskNew(); });
  // Without a waypoint table no task can be defined from here. The check marks a definition in
  // progress, and choosing the item again ends it.
  AddRule(kCmdTaskNew, [this, waypoints](CCmdUI* ui) {
    ui->Enable(waypoints());
    ui->SetCheck(GetActivity() == FProcessManager::kProcessTaskDefinition);
  });
  OnCommandId(kCmdTaskModify, [this] {
    // Starts the process instead of toggling it. The mode is a number sent in the pointer
    // argument; it is widened to pointer size before the cast and must be cast back, not
    // dereferenced.
    if (processManager_)
      processManager_->StartProcess(FProcessManager::kProcessTaskDefinition,
                                    reinterpret_cast<CObject*>(static_cast<uintptr_t>(FNewTaskDialog::kModeModify)));
  });
  AddEnableRule(kCmdTaskModify, [this] { return IsTaskOk() && GetActivity() != FProcessManager::kProcessTaskDefinition; });
  OnCommandId(kCmdTaskBriefing, [this] {
    FTask* task = GetCurrentTask();
    if (!task) return;
    FTaskbriefingDialog dialog(task, 1, AfxGetMainWnd());
    // The views and the title learn of a change only after OK; closing the dialog in another way
    // announces nothing.
    if (dialog.DoModal() == IDOK) TaskChanged(nullptr);
  });
  AddEnableRule(kCmdTaskBriefing, [this] { return IsTaskOk() && GetActivity() != FProcessManager::kProcessTaskDefinition; });
  OnCommandId(kCmdTaskClear, [this] { OnTaskClear(); });
  AddEnableRule(kCmdTaskClear, [this] {
    // Clearing is blocked during a performance adjustment as well, which Modify and the briefing
    // are not: the adjustment works on the task that would be emptied.
    return IsTaskOk() && GetActivity() != FProcessManager::kProcessTaskDefinition && GetActivity() != FProcessManager::kProcessPerformanceAdjust;
  });
  // The templates lie beside the chart's waypoint file; without one there are none.
  OnCommandId(CTaskBrowseDlg::kCommand, [] {
    CTaskBrowseDlg browser;
    browser.DoModal();
  });
  // Not while a task is defined or adjusted: "&Map" would replace the task that activity holds.
  AddEnableRule(CTaskBrowseDlg::kCommand, [this] {
    const FWaypoints* table = GetChartWaypoints();
    // A table with an empty folder greys the item just as a missing table does.
    return table && !table->GetFolder().IsEmpty() && GetActivity() != FProcessManager::kProcessTaskDefinition &&
           GetActivity() != FProcessManager::kProcessPerformanceAdjust;
  });
  // Looks the store up at each call, by way of the chart's waypoint part, so a store that was
  // replaced in the meantime is not used by mistake.
  const auto taskStore = [this]() -> FTaskStore* { return FWaypointTaskStore::Of(FChartWaypoints::Of(chartManager_)); };
  OnCommandId(kCmdSaveTaskTemplate, [this, taskStore] {
    // IsTaskOk also makes sure that there is a task to hand over. The store gets a bare pointer,
    // and the document keeps the ownership.
    if (FTaskStore* store = taskStore(); store && IsTaskOk()) store->SaveTemplate(currentTask_.get());
  });
  AddEnableRule(kCmdSaveTaskTemplate, [this, taskStore] { return IsTaskOk() && taskStore() != nullptr; });

  // Chart.
  OnCommandId(kCmdChartSelect, [this] { OnChartSelect(); });
  OnCommandId(kCmdChartBrowseTiles, [this] { FBrowseTilesDialog(this).DoModal(); });
  AddEnableRule(kCmdChartBrowseTiles, [this] {
    const FChart* chart = GetCurrentChart();
    // The default chart greys the item, as having no chart does.
    return chart && !chart->IsDefault();
  });
  OnCommandId(kCmdImportAirspace, [this] {
    if (FChartAirspace* part = FChartAirspace::Of(chartManager_))
      part->ImportAirspace(BoxReportSink(), StatusBarProgress());
  });
  OnCommandId(kCmdMergeAirspace, [this] {
    FImportStatus status;
    // Merging works on airspace that is already there. The flight is optional and may be null
    // here.
    if (FAirspace* chartAirspace = GetChartAirspace())
      chartAirspace->Merge(FAirspace::kOperationMerge, status, BoxReportSink(), StatusBarProgress(),
                           GetCurrentFlight());
  });
  AddEnableRule(kCmdMergeAirspace, [this] { return IsChartAirspaceLoaded(); });
  OnCommandId(kCmdRevertAirspace, [this] {
    if (FChartAirspace* part = FChartAirspace::Of(chartManager_); part && GetChartAirspace()) part->RevertAirspace();
  });
  AddEnableRule(kCmdRevertAirspace, [this] {
    const FAirspace* chartAirspace = GetChartAirspace();
    // Reverting is offered for unsaved changes only, unlike Save below, which is enabled for
    // unchanged airspace too.
    return chartAirspace && chartAirspace->HasUnsavedChanges();
  });
  OnCommandId(kCmdSaveAirspace, [this] {
    if (FAirspace* chartAirspace = GetChartAirspace()) chartAirspace->Save();
  });
  AddEnableRule(kCmdSaveAirspace, airspace);
  OnCommandId(kCmdSelectAirspace, [this] {
    if (FChartAirspace* part = FChartAirspace::Of(chartManager_)) part->SelectAirspaceFile();
  });
  OnCommandId(kCmdBrowseAirspace, [] {
    // The browser belongs to FSkorvelanMain. With a main frame of another type, or none, the cast
    // gives null and the command does nothing.
    if (auto* frame = dynamic_cast<FSkorvelanMain*>(GetMainFrame())) frame->OpenAirspaceBrowser();
  });
  AddEnableRule(kCmdBrowseAirspace, airspace);
  OnCommandId(kCmdEditAirspace, [this] {
    if (FProcessManager* processes = GetProcessManager()) processes->StartProcess(FProcessManager::kProcessAirspaceEditing);
  });
  AddEnableRule(kCmdEditAirspace, airspace);
  OnCommandId(kCmdDownloadNotams, [this] { DownloadNotams(GetChartAirspace()); });
  // Having airspace is tested first, so UpdateNotamDownloadCommand is not called without it; with
  // airspace its answer decides.
  AddEnableRule(kCmdDownloadNotams, [this] { return GetChartAirspace() && UpdateNotamDownloadCommand(); });
  OnCommandId(kCmdReloadNotams, [this] { ReloadNotams(GetChartAirspace()); });
  AddEnableRule(kCmdReloadNotams, airspace);
  OnCommandId(kCmdFilterNotams, [this] { FilterNotams(GetChartAirspace()); });
  AddEnableRule(kCmdFilterNotams, airspace);
  OnCommandId(kCmdClearNotams, [this] {
    if (FAirspace* chartAirspace = GetChartAirspace()) chartAirspace->RemoveNotams(TRUE);
  });
  AddEnableRule(kCmdClearNotams, airspace);
  OnCommandId(kCmdPrintNotams, [this] { PrintNotamBriefing(GetChartAirspace()); });
  // A chart is enough to enable printing, so the airspace passed to PrintNotamBriefing can be
  // null.
  AddEnableRule(kCmdPrintNotams, [this] { return GetCurrentChart() != nullptr; });
  OnCommandId(kCmdExportNotams, [this] { ExportNotams(GetChartAirspace()); });
  AddEnableRule(kCmdExportNotams, airspace);
  OnCommandId(kCmdNotamTestMode, [this] {
    if (FAirspace* chartAirspace = GetChartAirspace()) chartAirspace->ToggleNotamTestMode(FAirspace::kNotamTestMode);
  });
  AddRule(kCmdNotamTestMode, [this](CCmdUI* ui) {
    const FAirspace* chartAirspace = GetChartAirspace();
    ui->Enable(chartAirspace != nullptr);
    // Tests the one flag's bit, so other NOTAM flags do not check the item. Without airspace it is
    // greyed and unchecked.
    ui->SetCheck(chartAirspace && (chartAirspace->GetNotamFlags() & FAirspace::kNotamTestMode));
  });
  OnCommandId(kCmdOpenNotamViewer, [] {
    if (auto* frame = dynamic_cast<FSkorvelanMain*>(GetMainFrame())) frame->OpenNotamBriefing();
  });
  // Items the main frame removes from its menu; their keys still reach here and do nothing.
  for (const UINT command : {kCmdCheckX, kCmdCheckY}) {
    // The empty handler makes the command count as handled, while its rule still follows the
    // chart's airspace.
    OnCommandId(command, [] {});
    AddEnableRule(command, airspace);
  }

  // Window > Copy.
  OnCommandId(kCmdCopyBarograph, [this] { CallUpdateAllViews(nullptr, kHintCopyBarograph, nullptr); });
  AddEnableRule(kCmdCopyBarograph, [this] {
    FMainFrame* frame = GetMainFrame();
    // Without a barograph view no one would answer the hint, so a flight alone does not enable the
    // item.
    return GetCurrentFlight() && frame && frame->FindViewWithId(kViewBarograph);
  });
  OnCommandId(kCmdCopyInstruments, [this] { CallUpdateAllViews(nullptr, kHintCopyInstruments, nullptr); });
  AddEnableRule(kCmdCopyInstruments, [this] {
    FMainFrame* frame = GetMainFrame();
    return GetCurrentFlight() && frame && frame->FindViewWithId(kViewInstruments);
  });
  OnCommandId(kCmdCopyMap, [this] { CallUpdateAllViews(nullptr, kHintCopyMap, nullptr); });
  // A titled map can be copied without a flight; title kind 0 means there is no map to copy.
  AddEnableRule(kCmdCopyMap, [this] { return GetTitleKind() != 0; });
}
