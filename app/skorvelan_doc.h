#pragma once
// FSkorvelanDoc: the program's one document, the flight document over the map document. It
// holds the open flights (the first is the current flight), the current task and the task it
// replaced while a new one is defined, the map-tool and activity state, the replay control and
// a queue of actions deferred to a later message. Every change reaches the views as an update
// hint, which the main frame then relays to its modeless dialogs, preferred child and tool bar.
#include <functional>
#include <memory>
#include <vector>

#include "airspace/airspace_document.h"
#include "flight/flight_document.h"
#include "foundation/dword_list.h"
#include "foundation/string_list.h"
#include "geo/grid_point.h"
#include "import/import_document.h"
#include "logbook/logbook_document.h"
#include "map/map_document.h"
#include "platform/mfc/dynamic_creation.h"
#include "replay/replay_document.h"
#include "shell/shell_document.h"
#include "ui/options_document.h"
#include "tasks/current_task.h"
#include "ui/chart_grid.h"

class CCmdUI;
class CFlight;
class CReplayControl;
class FAirspace;
class FChart;
class FChartedFlight;
class FChartManager;
class FChartProfileMap;
class FFlightChartManager;
class FFlightImport;
class FFlightList;
class FGeoPoint;
class FGridPoint;
class FProcessManager;
class FProjection;
class FTask;
class FThermalResult;
class FTime;
class FToolManager;
class FWaypoints;
class ROroLayer;
struct FLayerStyle;
struct MSG;

class FSkorvelanDoc : public ROroDocument, public FTaskHolder, public FChartGrid, public FShellDocument,
                      public FOptionsDocument, public FFlightDocument, public FReplayDocument, public FAirspaceDocument,
                      public FImportDocument, public FLogbookDocument {
  DECLARE_DYNCREATE(FSkorvelanDoc)

 public:
  // Deferred actions.
  enum { kActionThermalList = 1, kActionTaskBriefing = 2, kActionTaskPerformance = 3, kActionHint = 4 };

  // The flight list, the managers, the replay control and an empty current task; logs I0040.
  FSkorvelanDoc();
  ~FSkorvelanDoc() override;

  // The map document's tables, the contents cleared and the chart manager made; false (with a
  // memory error) when a manager is missing.
  BOOL OnNewDocument() override;
  // Offers unsaved airspace changes for saving, then closes.
  void OnCloseDocument() override;
  // The layer flags and their visibility, the layer-style colours and the charts; non-zero when
  // the charts loaded, which clears the application's start-up failure bit for them.
  int LoadData();
  // Colours 3 to 14 from the "Flight", "Waypoints" and "Task" layer styles.
  void SetLayerStyleColours();

  // --- Accessors; null when the thing does not exist.
  FFlightList* GetFlightList() const override { return flights_.get(); }
  CFlight* GetCurrentFlight() const override;
  // The main map window's layer named by the string id (its layer id); null without the window
  // or the layer.
  ROroLayer* FindMapLayer(UINT stringId) const override;
  // The chart manager's current chart (without a manager, the one a test set); null when none.
  FChart* GetCurrentChart() const override;
  void SetCurrentChart(FChart* chart) { currentChart_ = chart; }
  // The chart manager's chart profile map; null without the chart manager.
  FChartProfileMap* GetChartProfileMap() const;
  // The chart manager, which OnNewDocument makes on "Charts.ini" of the program folder (owned
  // then); a test may set one of its own (not owned). Null before. A manager set here is given
  // the chart's airspace and waypoint parts when it has none.
  FFlightChartManager* GetChartManager() const override { return chartManager_; }
  void SetChartManager(FFlightChartManager* manager);
  // The current chart's airspace and waypoints; null without the manager or the files.
  FAirspace* GetChartAirspace() const override;
  FWaypoints* GetChartWaypoints() const override;
  // The chart manager's new waypoint file; 0 without the manager.
  BOOL NewWaypointFile(BOOL updateViews) override;
  BOOL IsTaskWaypoint(const CString& label) const override;
  // The elevation text of the chart waypoint nearest the grid point, and that waypoint's
  // position when asked; empty without chart waypoints or one with a grid point.
  CString FindChartSiteElevation(const FGridPoint& point, FGeoPoint* site = nullptr,
                                 CString* name = nullptr) const override;
  // The current task's named points that the chart waypoints lack join their temporary
  // waypoints; nothing without chart waypoints.
  void AddTaskTemporaries() override;
  // The current chart as a flight is fitted to it (app/document_flight_chart.cpp).
  BOOL HasCurrentChart() const override { return GetCurrentChart() != nullptr; }
  CString GetCurrentChartName() const override;
  const FProjection* GetCurrentChartProjection() const override;
  BOOL DoesCurrentChartProjectFlight(const FChartedFlight& flight) const override;
  BOOL SelectChartForFlight(FChartedFlight& flight) override;
  // The current chart's projection; 1 without a chart.
  WORD GetProjectionId() const;
  // The display name of the chart's waypoint of that name; FALSE when the chart has none such.
  BOOL FindChartWaypoint(const CString& name, CString* displayName) const override;
  // The waypoint browser over the chart's waypoints; FALSE when nothing was chosen.
  BOOL BrowseChartWaypoints(CWnd* parent, CString* name, CString* displayName) const override;
  // The current chart's string under the key (the chart manager's); empty without the manager
  // or a current chart, whatever the fallback.
  CString ReadChartString(const CString& key, const CString& fallback) const override;
  // Sets it and rewrites the definitions file; FALSE without the manager or a current chart.
  BOOL WriteChartString(const CString& key, const CString& value) override;
  // The point relative to the current chart's origin, and back; FALSE without a chart.
  BOOL ToChartGrid(const FGridPoint& point, FGridPoint* relative) const override;
  BOOL FromChartGrid(const FGridPoint& relative, FGridPoint* point) const override;
  FToolManager* GetToolManager() const override { return toolManager_.get(); }
  FProcessManager* GetProcessManager() const override { return processManager_.get(); }
  CReplayControl* GetReplayControl() const override { return replayControl_.get(); }
  // The replay control's time, for folders below the replay; undefined without the control.
  FTime GetReplayTime() const override;
  // Widens the replay range to a defined time, which becomes the replay time.
  void SetReplayTime(const FTime& time) override;
  // The replay's keys (Enter, Space, Backspace) while it runs or pauses; TRUE when taken.
  BOOL PreTranslateReplayKey(const MSG* message) override;
  // The flight's inspect dialog and the thermal's, which the flight layer opens.
  void InspectFlight(CFlight* flight, DWORD placement) override;
  void InspectThermal(FThermalResult* result) override;
  FGridRect GetWorkExtent() const override;
  CObject* RedeemPostedFlight(LPARAM ticket) const override;
  FGridPoint GetReplayPosition() const override;
  FGridRect GetReplayStretch(BOOL forward, double width, double height) const override;
  // The replay's timer stopped, or the replay started again without doubling a running timer;
  // nothing without the replay control.
  void PauseReplay() override;
  void RestartReplay() override;
  // Every open flight's thermals analysed again.
  void AnalyseThermals() override;
  // The map layers that may be printed, and whether a layer is hidden (the map document's).
  FItemList GetPrintableLayers() const override { return GetLayersWithFlags(kLayerPrintable); }
  BOOL IsLayerHidden(LONG id) const override { return ROroDocument::IsLayerHidden(id); }
  // Tests stand in a missing manager, as a failed allocation leaves it.
  void ReleaseManagersForTest();

  // --- Contents.
  // Ends the activity, offers to save the current flight, closes the transits frame, empties
  // the document and resets the logbook's counters; hint 32 with the object.
  void CloseContents(CObject* hintObject) override;
  // The application's logbook's.
  FStringList GetGliderTypes() const override;
  FStringList GetGliderNumbers() const override;
  // No flights, an empty current task, the title reset.
  void ClearContents();
  // For an imported flight not yet saved (modified flag 1): Q1219 until it is saved or the
  // answer is No; TRUE. FALSE for any other current flight.
  BOOL QuerySaveImportedFlight() override;
  // The current flight as a flight file at a path the user names; FALSE without a path.
  BOOL SaveImportedFlight();

  // --- Opening and importing flights (document_flights.cpp); the results and modes are
  // FImportDocument's.
  // A flight file: with add 0 in place of the contents, else beside the open flights. An
  // empty path does nothing.
  void OpenFlight(const CString& path, BOOL add);
  // File > Import: the next flight of an unfinished file, the pending files, or a file the
  // user picks, in place of the contents.
  void OnFileImport();
  // File > Close: the contents closed, then the pending files or the chart's whole extent.
  void OnFileClose();
  // File > Export: the current flight (with its thermal analysis) as a KML document at the path
  // the user picks, then offered to the globe viewer; W0200 when it could not be written.
  void OnFileExport();
  // The flight or flights of one file; one of the results above.
  int RunImport(const CString& path, int mode) override;
  // The importer for the file's type, in place of the current one; FALSE for no known type.
  BOOL CreateImporter(const CString& path);
  // A new empty flight for the current importer (null without one); unless the flight is added,
  // the saving questions of the contents it will replace are asked now.
  CFlight* PrepareFlight(int mode);
  // Logs the failure, shows it when asked, deletes the importer and the flight (never one of
  // the list). Flights still on show stay as they were (a flight being added, or those a failed
  // read would have replaced); closeShown (the summary's cancel) or no flight left closes to
  // the chart.
  void ReportImportFailure(CFlight* flight, int mode, int code, BOOL showDialog, BOOL closeShown = FALSE);
  // Q1721 for the pending files (No empties the list); TRUE while files remain.
  BOOL AskImportPending();
  void ImportPendingFlights();
  // Appends the paths to the pending files and imports them.
  void AddPendingFlights(const FStringList& paths);
  // One flight out of the list; with update, the document closes when none is left.
  void RemoveFlight(CFlight* flight, BOOL update);
  FFlightImport* GetImporter() const { return importer_.get(); }
  const FStringList& GetPendingImportFiles() const { return pendingImportFiles_; }

  // --- What the logbook asks (document_logbook.cpp).
  // OpenFlight in place of the contents.
  void OpenLogbookFlight(const CString& path) override;
  // RunImport for the logbook: saved (with the current flight's file), cancelled, or failed.
  int ImportLogbookFlight(const CString& path, CString* flightFile) override;

  // --- Update hints.
  // The document's reaction, the views, then (but for hints 0 and 41) the main frame's relay;
  // nothing while a manager is missing. IsUpdateHintActive of the hint.
  int UpdateViews(CView* sender, LPARAM hint, CObject* hintObject);
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr) override {
    UpdateViews(sender, hint, hintObject);
  }

  // --- Task slots.
  // The current task (never null once constructed).
  FTask* GetCurrentTask() const override { return currentTask_.get(); }
  FTask* GetPreviousTask() const { return previousTask_.get(); }
  void BeginNewTask() override;
  void BeginTaskEdit() override;
  void AcceptNewTask() override;
  void RestorePreviousTask() override;
  // Takes the task as the current one (a null task changes nothing).
  void SetCurrentTask(FTask* task, CObject* hintObject) override;
  void TaskChanged(CObject* hintObject) override;

  // --- Map layer styles and backdrop modes (layer_style_commands.cpp). A key without a
  // handling for the active layer beeps and changes nothing.
  // The active layer's colour pair moves on through its palette (the backdrop: its style).
  void CycleLayerColour();
  // The active layer's line style moves on through the layer's list.
  void CycleLayerLine();
  // The flight and airspace layers change their shading themselves: they are told.
  void CycleLayerShading();
  // The task, waypoint and airspace layers are told; the backdrop filter moves on in photo mode.
  void CycleLayerFilter();
  void CycleLayerEmphasis();
  // The backdrop mode, when the list has it; the views are told.
  void ChooseBackdropMode(LONG mode);
  // One mode on or back, wrapping, when the chart has photo tiles.
  void StepBackdropMode(BOOL forward);

  // --- Document commands (document_commands.cpp).
  // The current activity and map tool; 0 without the managers.
  int GetActivity() const;
  int GetMapTool() const;
  // The replay is the activity and is not paused.
  BOOL IsReplayRunning() const override;
  // The current task has at least two points.
  BOOL IsTaskOk() const;
  BOOL IsChartAirspaceLoaded() const;
  void Zoom(LPARAM code);
  void OnFileSave();
  // The measuring tool on the user layer, toggled; its window when it is on.
  void OnViewMeasure();
  // The next or previous layer becomes active; the inspector follows it.
  void StepLayer(BOOL forward);
  // Without a chart nothing; otherwise the whole chart when nothing is shown, then the task
  // definition ends when it runs and starts when not.
  void OnTaskNew();
  void OnTaskClear();
  // The chosen chart; the contents close when it is another one. E0050 when it cannot be had.
  void OnChartSelect();

  // --- Deferred actions.
  int QueueDeferredHint(int action, LPARAM hint, CObject* hintObject) override;
  void ClearDeferredHint();
  // Queues a non-zero action, then runs the queue empty, each action with the argument.
  void RunDeferredActions(int action, LPARAM argument);
  const FDWORDList& GetDeferredActions() const { return deferredActions_; }

 private:
  void AddDocumentCommands();
  void AddLayerStyleCommands();
  // An update rule that runs only while the main frame is ready.
  void AddRule(UINT id, std::function<void(CCmdUI*)> rule);
  void AddEnableRule(UINT id, std::function<BOOL()> test);
  // Posted to the main frame, which has the views told.
  static void PostLayerHint(LPARAM hint, LONG layerId);
  void SetLayerStyleColour(const FLayerStyle& style);
  void BeginTaskDefinition(std::unique_ptr<FTask> task);
  // As CloseContents, with the saving questions asked only when ask is set: an import asks them
  // before it reads and closes only once the new flight has been read.
  void CloseContents(CObject* hintObject, BOOL ask);
  // Q1219 for an unsaved import, else Q1710 for the current flight's changed parts.
  void QuerySaveContents();
  // The importer's next flight read and, once it holds fixes, in place of the contents unless
  // the mode adds it, placed on its chart and prepared: kImportLastFlight or kImportMoreFlights,
  // else the failure's code.
  int TakeImportedFlight(CFlight* flight, int mode);
  // The import summary for the flight; its result.
  int ShowImportSummary(CFlight* flight, const CString& sourceName, const std::vector<int>& counts, int mode);
  void SetFlightTitle();

  std::unique_ptr<FFlightList> flights_;
  std::unique_ptr<FTask> currentTask_;
  std::unique_ptr<FTask> previousTask_;
  FStringList pendingImportFiles_;
  std::unique_ptr<FFlightImport> importer_;
  std::unique_ptr<FToolManager> toolManager_;
  std::unique_ptr<FProcessManager> processManager_;
  std::unique_ptr<CReplayControl> replayControl_;
  FDWORDList deferredActions_;
  LPARAM deferredHint_ = 0;
  CObject* deferredHintObject_ = nullptr;
  FChart* currentChart_ = nullptr;  // not owned
  std::unique_ptr<FFlightChartManager> ownChartManager_;
  FFlightChartManager* chartManager_ = nullptr;
};

// The document as the flight document; null when the current document is none or another.
FSkorvelanDoc* GetSkorvelanDoc();
