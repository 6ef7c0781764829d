/*
 * Keeps the open flights, the current task and the chart manager together and turns changes to
 * them into update hints. UpdateViews is the common path: it adjusts the document's own state,
 * tells the views, then relays most hints to the main frame. Chart questions go through
 * chartManager_, which stays null until OnNewDocument or a test sets it, and LoadData must follow
 * before there are charts to answer from. A task definition parks the old task in previousTask_
 * until it is accepted or restored. Work that has to wait for a later message is queued by code
 * and run by RunDeferredActions.
 */
#include "app/skorvelan_doc.h"

#include <memory>
#include <new>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/chart_airspace.h"
#include "airspace/flight_transits.h"
#include "airspace/transit_analysis.h"
#include "analysis/performance.h"
#include "analysis/performance_dialog.h"
#include "analysis/thermal_analysis_dialog.h"
#include "app/flight_save_question.h"
#include "app/skorvelan_app.h"
#include "app/string_ids.h"
#include "app/update_hint_filter.h"
#include "charts/chart.h"
#include "charts/flight_chart_manager.h"
#include "flight/flight.h"
#include "flight/flight_list.h"
#include "foundation/colour.h"
#include "foundation/file_type_ids.h"
#include "foundation/paths.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "geo/geo_point.h"
#include "import/flight_import.h"
#include "logbook/logbook.h"
#include "map/browse_tiles_dialog.h"
#include "map/dynamic_layers.h"
#include "map/main_window_redraw.h"
#include "map/oro_window.h"
#include "graphics/active_document.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "platform/mfc/cmd_target.h"
#include "platform/sys/paths.h"
#include "platform/win/focus.h"
#include "platform/win/window_messages.h"
#include "replay/replay_control.h"
#include "shell/frame_settings.h"
#include "shell/main_frame.h"
#include "shell/tool_manager.h"
#include "tasks/task.h"
#include "tasks_ui/waypoint_task_store.h"
#include "ui/box_report_sink.h"
#include "ui/path_prompts.h"
#include "ui/status_bar_progress.h"
#include "waypoints_ui/chart_waypoints.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

IMPLEMENT_DYNCREATE(FSkorvelanDoc)

namespace {

// The process kind for which UpdateViews gives the focus back to the frame's preferred child.
constexpr int kProcessAdjustment = 2;

void Log(UINT id) {
  WriteLogLine(StrLoad(id));
}

}  // namespace

// A failed nothrow allocation leaves a null member instead of throwing, which is why the members
// are tested before use and OnNewDocument reports a missing manager. The replay control receives
// this before the members declared after it, such as chartManager_, are initialised, so its
// constructor must not read them.
FSkorvelanDoc::FSkorvelanDoc()
    : flights_(new (std::nothrow) FFlightList),
      currentTask_(new (std::nothrow) FTask(0, 1)),
      toolManager_(new (std::nothrow) FToolManager),
      processManager_(new (std::nothrow) FProcessManager),
      replayControl_(new (std::nothrow) CReplayControl(this)) {
  Log(kIdsDocumentConstructed);
  AddDocumentCommands();
  AddLayerStyleCommands();
}

FSkorvelanDoc::~FSkorvelanDoc() {
  // The order is set by hand because the members would otherwise go in reverse order of
  // declaration, the managers before the flights. A unique_ptr's reset clears the pointer before
  // it deletes, so code reached from a flight's destructor already sees flights_ as null.
  importer_.reset();
  // Hints sent while the members go find the managers gone and do nothing.
  flights_.reset();
  toolManager_.reset();
  processManager_.reset();
}

void FSkorvelanDoc::ReleaseManagersForTest() {
  toolManager_.reset();
  processManager_.reset();
}

// The contents are cleared before the managers are checked, so a call that fails on a missing
// manager has still emptied the document.
BOOL FSkorvelanDoc::OnNewDocument() {
  if (!ROroDocument::OnNewDocument()) return FALSE;
  ClearContents();
  if (!toolManager_) {
    ReportMemory("FliDoc:nNewDoc:E001A", CString());
    return FALSE;
  }
  if (!processManager_) {
    ReportMemory("FliDoc:nNewDoc:E001B", CString());
    return FALSE;
  }
  // The charts load later, in LoadData.
  ownChartManager_.reset(new (std::nothrow) FFlightChartManager(PathMake(platform::GetProgramFolder(), "Charts", "ini")));
  // ownChartManager_ owns the manager and chartManager_ only points to it. On a repeated call the
  // former manager has just been freed, so the pointer must be replaced here before anything reads
  // it. If the allocation failed, null is set and the chart accessors answer as they do without a
  // manager.
  SetChartManager(ownChartManager_.get());
  Log(kIdsDocumentInitialized);
  return TRUE;
}

int FSkorvelanDoc::LoadData() {
  Log(kIdsDocumentLoadingData);
  FSkvlDynamicLayers layers;
  GetLayerFlags().TakeOver(layers);
  LoadLayerVisibility();
  // Without a chart manager the result is 0 and the start-up failure bit stays set; the layer
  // flags and colours are still prepared.
  const int loaded = chartManager_ ? chartManager_->Load() : 0;
  SetLayerStyleColours();
  Log(kIdsDocumentLoadCompleted);
  if (loaded)
    if (FSkorvelanApp* app = GetSkorvelanApp()) app->ClearStartupFailure(FSkorvelanApp::kChartsNotLoaded);
  return loaded;
}

CFlight* FSkorvelanDoc::GetCurrentFlight() const { return flights_ ? flights_->GetCurrentFlight() : nullptr; }

ROroLayer* FSkorvelanDoc::FindMapLayer(UINT stringId) const {
  const ROroWindow* window = GetMainMapWindow();
  return window ? window->FindLayerById(static_cast<LONG>(stringId)) : nullptr;
}

// Once a manager is set, currentChart_ is not consulted, even when the manager has no current
// chart.
FChart* FSkorvelanDoc::GetCurrentChart() const {
  return chartManager_ ? chartManager_->GetCurrentChart() : currentChart_;
}

FChartProfileMap* FSkorvelanDoc::GetChartProfileMap() const {
  return chartManager_ ? chartManager_->GetChartProfile() : nullptr;
}

void FSkorvelanDoc::SetChartManager(FFlightChartManager* manager) {
  chartManager_ = manager;
  // The two parts are handed over together, so a manager that already has either one keeps what it
  // has. Null just detaches the document from its charts.
  if (manager && !manager->GetAirspaceContents() && !manager->GetWaypointContents())
    manager->SetContents(std::make_unique<FChartAirspace>(*manager, this),
                         std::make_unique<FChartWaypoints>(*manager, FWaypointTaskStore::Maker()));
}

FAirspace* FSkorvelanDoc::GetChartAirspace() const { return FChartAirspace::AirspaceOf(chartManager_); }

FWaypoints* FSkorvelanDoc::GetChartWaypoints() const { return FChartWaypoints::WaypointsOf(chartManager_); }

// The site and name are written only when a waypoint is found, so the caller has to initialise
// them. The record is owned here and goes on return.
CString FSkorvelanDoc::FindChartSiteElevation(const FGridPoint& point, FGeoPoint* site, CString* name) const {
  FWaypoints* waypoints = GetChartWaypoints();
  const std::unique_ptr<CWaypointRecord> nearest = waypoints ? waypoints->FindNearest(point) : nullptr;
  if (!nearest) return CString();
  if (site) *site = nearest->GetWaypoint().GetGeoPoint();
  if (name) *name = nearest->GetWaypoint().GetName();
  return nearest->GetElevation();
}

// Passes every point of the task in order, unfiltered; which of them join the temporaries is left
// to FWaypoints.
void FSkorvelanDoc::AddTaskTemporaries() {
  FWaypoints* waypoints = GetChartWaypoints();
  if (!waypoints || !currentTask_) return;
  std::vector<FWaypoint> points;
  for (int i = 0; i < currentTask_->GetPointCount(); ++i) points.push_back(currentTask_->GetWaypoint(i));
  waypoints->AddTaskTemporaries(points);
}

WORD FSkorvelanDoc::GetProjectionId() const {
  const FChart* chart = GetCurrentChart();
  // The fallback 1 is also what the constructor gives the first task, so tasks made without a
  // chart agree with it.
  return chart ? chart->GetProjectionId() : 1;
}

CString FSkorvelanDoc::ReadChartString(const CString& key, const CString& fallback) const {
  return chartManager_ ? chartManager_->ReadChartString(key, fallback) : CString();
}

BOOL FSkorvelanDoc::WriteChartString(const CString& key, const CString& value) {
  return chartManager_ ? chartManager_->WriteChartString(key, value) : FALSE;
}

// When there is no chart the output point is left as it was; the same holds for FromChartGrid.
BOOL FSkorvelanDoc::ToChartGrid(const FGridPoint& point, FGridPoint* relative) const {
  const FChart* chart = GetCurrentChart();
  if (!chart) return FALSE;
  *relative = chart->ToChartGrid(point);
  return TRUE;
}

BOOL FSkorvelanDoc::FromChartGrid(const FGridPoint& relative, FGridPoint* point) const {
  const FChart* chart = GetCurrentChart();
  if (!chart) return FALSE;
  *point = chart->FromChartGrid(relative);
  return TRUE;
}

void FSkorvelanDoc::AnalyseThermals() {
  if (flights_) flights_->AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());
}

void FSkorvelanDoc::PauseReplay() {
  if (replayControl_) replayControl_->StopTimer();
}

void FSkorvelanDoc::RestartReplay() {
  if (!replayControl_) return;
  replayControl_->StopTimer();
  replayControl_->Start();
}

void FSkorvelanDoc::CloseContents(CObject* hintObject) { CloseContents(hintObject, TRUE); }

void FSkorvelanDoc::QuerySaveContents() {
  CFlight* flight = GetCurrentFlight();
  // QuerySaveImportedFlight returns TRUE whenever its question applied, whatever the answer, so an
  // import is not asked about a second time below.
  if (!flight || QuerySaveImportedFlight()) return;
  // A damaged flight's changes go, with what was intact, to a file of its own (as File > Save).
  if (!AskToSaveFlightChanges(*flight, BoxReportSink())) return;
  if (flight->IsDamaged())
    SaveImportedFlight();
  else
    flight->Save(GetCurrentTask(), BoxReportSink());
}

// The questions come while the flight and task still exist, and the hint comes last so that the
// views find the document already emptied.
void FSkorvelanDoc::CloseContents(CObject* hintObject, BOOL ask) {
  if (processManager_) processManager_->EndProcess(TRUE);
  if (ask) QuerySaveContents();
  // Sent rather than posted, so the transits frame has handled the close before ClearContents
  // removes the flights.
  if (FMainFrame* frame = GetMainFrame())
    if (CWnd* transits = frame->FindFrameOfKind(kFrameTransits)) transits->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  ClearContents();
  if (FAirspace* airspace = GetChartAirspace()) airspace->ClearAltitudeOffsets();
  if (FWaypoints* waypoints = GetChartWaypoints()) waypoints->ClearTemporaries();
  if (FSkorvelanApp* app = GetSkorvelanApp())
    if (FLogbook* logbook = app->GetLogbook()) logbook->ResetInsertCounts();
  UpdateViews(nullptr, kHintFlightsChanged, hintObject);
}

void FSkorvelanDoc::OnCloseDocument() {
  // The question must come before the base call: closing an MFC document normally deletes it, so
  // no member may be used afterwards.
  if (FAirspace* airspace = GetChartAirspace()) airspace->QuerySaveChanges();
  ROroDocument::OnCloseDocument();
}

// Sends no hint, so the caller has to tell the views. The task is cleared in place, not replaced,
// so pointers to it stay valid.
void FSkorvelanDoc::ClearContents() {
  if (flights_) flights_->RemoveAll();
  if (currentTask_) currentTask_->Clear();
  ResetTitle();
}

BOOL FSkorvelanDoc::QuerySaveImportedFlight() {
  CFlight* flight = GetCurrentFlight();
  if (!flight || !(flight->GetModifiedFlags() & kModifiedFixData)) return FALSE;
  const FMessage question = FMessage::WithArgument(kIdsSaveImportedFlight, flight->GetFileName());
  // Yes followed by a cancelled path prompt or a failed save asks again; No ends the loop without
  // saving. The TRUE below therefore does not mean the flight was saved.
  while (question.AskYesNo(0) && !SaveImportedFlight()) {
  }
  return TRUE;
}

BOOL FSkorvelanDoc::SaveImportedFlight() {
  CFlight* flight = GetCurrentFlight();
  if (!flight) return FALSE;
  // Builds the suggested file name from the last six date digits and the glider identifier. With
  // digits 12345678 and identifier AB/1 it becomes 345678-AB/1, and the loop below turns that into
  // 345678-AB1, since a slash would be read as a folder separator.
  CString name = flight->GetDate().GetDigits().Right(6);
  const CString identifier = flight->GetGliderIdentifier(0);
  if (!identifier.IsEmpty()) name += "-" + identifier;
  for (const char c : {'\\', '/', ':', '*', '?', '<', '>', '|'}) name.Remove(c);
  const CString path = FOutputProfilePrompt("Flight", name, kFileTypeFlight, 0).GetPath();
  if (path.IsEmpty()) return FALSE;
  const int saved = flight->SaveAs(path, GetCurrentTask(), BoxReportSink());
  if (saved) {
    // The path is read back from the flight rather than taken from the prompt. MFC's SetPathName
    // also sets the title from the file name, so SetFlightTitle has to come after it.
    SetPathName(flight->GetFilePath(), TRUE);
    SetFlightTitle();
  }
  return saved;
}

void FSkorvelanDoc::SetFlightTitle() {
  const CFlight* flight = GetCurrentFlight();
  const CString name = flight ? flight->GetFileName() : CString();
  // Title slot 3 holds the flight and slot 2 the task (see TaskChanged). Without a flight the name
  // is empty, which clears the slot.
  SetTitle(3, name);
  // The barograph and the panel take the document's own title: the flight they show.
  CDocument::SetTitle(name);
}

int FSkorvelanDoc::UpdateViews(CView* sender, LPARAM hint, CObject* hintObject) {
  if (!processManager_ || !toolManager_) return IsUpdateHintActive(hint);
  // Transit analyses a change makes stale are freed only after every view has heard of it: a
  // modal loop one view opens would otherwise paint another view's row from a freed transit.
  std::vector<std::unique_ptr<FTransitAnalysis>> stale;
  // The low word picks the kind of hint; the full value tells variants apart, as with the airspace
  // and NOTAM notices handled under kHintChangeNotice.
  switch (LOWORD(hint)) {
    case kHintLayerStyle:
      // For this hint the object pointer carries a layer number and must not be dereferenced.
      if (reinterpret_cast<LPARAM>(hintObject) == kLayerFlight && flights_) flights_->RefreshColours();
      break;
    case kHintChangeNotice:
      if (hint == kHintAirspaceNotice || hint == kHintNotamNotice)
        if (flights_) stale = TakeTransitAnalyses(*flights_);
      break;
    case kHintAirspaceReverted:
      if (flights_) stale = TakeTransitAnalyses(*flights_);
      break;
    case kHintFlightOpened:
      // A posted flight that has left the list since is not read.
      if (hintObject && flights_ && flights_->HoldsFlight(static_cast<CFlight*>(hintObject))) SetFlightTitle();
      break;
    case kHintFlightsChanged:
      SetFlightTitle();
      break;
    case kHintFlightAltitude:
    case kHintTrackSelection: {
      // Only the altitude hint does the flight part, and only for a flight still in the list; both
      // hints share the focus step after it.
      if (LOWORD(hint) == kHintFlightAltitude && hintObject && flights_ &&
          flights_->HoldsFlight(static_cast<CFlight*>(hintObject))) {
        auto* flight = static_cast<CFlight*>(hintObject);
        stale.push_back(TakeTransitAnalysis(*flight));
        if (flight == GetCurrentFlight())
          if (FAirspace* airspace = GetChartAirspace()) airspace->PrepareForFlight(flight);
      }
      FMainFrame* frame = GetMainFrame();
      if (processManager_->GetProcessKind() == kProcessAdjustment && frame && frame->GetPreferredChild())
        ::SetFocus(frame->GetPreferredChild()->GetSafeHwnd());
      break;
    }
    default:
      break;
  }
  {
    // The main window is redrawn once for all the views' layers that ask, before the stale
    // analyses go.
    const FMainWindowRedrawBatch redraws;
    // The base class must be named: this class overrides UpdateAllViews to call UpdateViews, so an
    // unqualified call would recurse without end.
    ROroDocument::UpdateAllViews(sender, hint, hintObject);
    // Hint 0 only clears the views' pointer read-outs and 41 follows the pointer: both stay
    // with the views.
    if (hint != kHintPointerGone && hint != kHintFixPointed)
      if (FMainFrame* frame = GetMainFrame()) frame->BroadcastHint(hint, hintObject);
  }
  return IsUpdateHintActive(hint);
}

// Expects no definition to be under way: a second call would overwrite the saved task with the
// half-defined one. It sends no hint. The performances copied here are confirmed again in
// RestorePreviousTask.
void FSkorvelanDoc::BeginTaskDefinition(std::unique_ptr<FTask> task) {
  previousTask_ = std::move(currentTask_);
  currentTask_ = std::move(task);
  if (flights_) flights_->CopyPerformances();
}

void FSkorvelanDoc::BeginNewTask() {
  BeginTaskDefinition(std::make_unique<FTask>(0, GetProjectionId()));
}

// The argument is built before BeginTaskDefinition moves currentTask_ away, so the copy is made
// from the task still in place.
void FSkorvelanDoc::BeginTaskEdit() {
  // A full copy, zones included: the points' zones are edited, not rebuilt from the defaults.
  BeginTaskDefinition(currentTask_ ? std::make_unique<FTask>(*currentTask_)
                                   : std::make_unique<FTask>(0, GetProjectionId()));
}

void FSkorvelanDoc::AcceptNewTask() {
  previousTask_.reset();
  TaskChanged(nullptr);
  // Posted, so the briefing action waits until the current message has been handled.
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_RUN_DOCUMENT_ACTIONS, kActionTaskBriefing, 0);
}

// Frees the task being defined and puts the saved one back. It does not go through TaskChanged, so
// the flights are not marked as modified by a definition that was given up. With no saved task the
// current one stays, but the hints still go out.
void FSkorvelanDoc::RestorePreviousTask() {
  if (previousTask_) currentTask_ = std::move(previousTask_);
  if (flights_) flights_->ConfirmPerformances();
  UpdateViews(nullptr, kHintTaskEdited, nullptr);
  UpdateViews(nullptr, kHintTaskDisplay, nullptr);
}

void FSkorvelanDoc::SetCurrentTask(FTask* task, CObject* hintObject) {
  if (!task) return;
  // Ownership passes to the document, so the task must come from new and have no other owner. It
  // must not be the current task itself, which reset would free.
  currentTask_.reset(task);
  TaskChanged(hintObject);
}

// The flights are marked and their task analyses confirmed before the hint goes out, so views that
// redraw on it read results for the new task.
void FSkorvelanDoc::TaskChanged(CObject* hintObject) {
  if (!currentTask_) return;
  SetTitle(2, currentTask_->GetName());
  if (flights_) {
    flights_->MarkModified(kModifiedTask);
    flights_->ConfirmTaskAnalyses(GetCurrentTask(), 1, BoxReportSink(), StatusBarProgress());
  }
  UpdateViews(nullptr, kHintTaskChanged, hintObject);
}

// There is a single slot for the hint and its object, so a second kActionHint queued before the
// run replaces the first one's values. The object is not owned and must live until the queue runs.
// Other actions ignore both parameters.
int FSkorvelanDoc::QueueDeferredHint(int action, LPARAM hint, CObject* hintObject) {
  deferredActions_.AddValue(static_cast<DWORD>(action));
  if (action == kActionHint) {
    deferredHint_ = hint;
    deferredHintObject_ = hintObject;
  }
  return 1;
}

void FSkorvelanDoc::ClearDeferredHint() {
  deferredHint_ = 0;
  deferredHintObject_ = nullptr;
}

// The argument belongs to the call, not to the queued code. With codes 1 and 3 waiting, a call
// with action 0 and argument 0 opens the thermal list for the current flight, then finds no
// performance for code 3 and opens no dialog.
void FSkorvelanDoc::RunDeferredActions(int action, LPARAM argument) {
  if (action != 0) deferredActions_.AddValue(static_cast<DWORD>(action));
  while (!deferredActions_.IsEmpty()) {
    const DWORD code = deferredActions_.GetValueAt(0);
    // The code leaves the queue before it runs: a modal dialog handles messages, and a nested call
    // would otherwise run the same action again. Actions queued meanwhile are picked up by this
    // loop.
    deferredActions_.PopHead();
    switch (code) {
      case kActionTaskBriefing:
        // The briefing itself comes with the task commands.
        UpdateViews(nullptr, kHintTaskDisplay, nullptr);
        break;
      case kActionHint:
        UpdateViews(nullptr, deferredHint_, deferredHintObject_);
        ClearDeferredHint();
        break;
      case kActionThermalList: {
        // The flight named, while it is still open; else the current one.
        auto* named = reinterpret_cast<CFlight*>(argument);
        RunThermalList(flights_ && named && flights_->HoldsFlight(named) ? named : GetCurrentFlight());
        break;
      }
      case kActionTaskPerformance: {
        // The performance named, while its flight is still open.
        auto* performance = reinterpret_cast<FPerformance*>(argument);
        CFlight* flight = performance ? performance->GetFlight() : nullptr;
        if (flights_ && flight && flights_->HoldsFlight(flight) && flight->GetPerformance() == performance) {
          FPerformanceDialog dialog(performance);
          dialog.DoModal();
        }
        break;
      }
      default:
        break;
    }
  }
}

FSkorvelanDoc* GetSkorvelanDoc() { return ActiveDocumentAs<FSkorvelanDoc>(); }
