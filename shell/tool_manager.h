#pragma once
// FToolManager: the document's active map tool (0 none, 1 inspect, 2 measure, 3 collect,
// 4 flight position, 5 temporary waypoint, 6 task vertices, 7 airspace features) with the layer
// it works on (-1 none). FProcessManager: the document's current activity (0 none, 1 task
// definition, 2 task-performance adjustment, 3 replay, 4 airspace editing), each with its window,
// its layers, its default tool and its status-bar prompt.
//
// A tool's window is the main frame's registered window answering WM_QUERY_WINDOW_KIND with the
// tool kind; an activity's window is the window below the main frame (or the preferred child)
// answering WM_QUERY_PROCESS with the activity kind. The map layers reach both through the
// notices 0x8026 to 0x802A.
#include "foundation/integer_list.h"
#include "foundation/object.h"

class CObject;
class CWnd;

class FToolManager : public FObject {
 public:
  static constexpr int kToolNone = 0;
  static constexpr int kToolInspect = 1;
  static constexpr int kToolMeasure = 2;
  static constexpr int kToolCollect = 3;
  static constexpr int kToolFlightPosition = 4;
  static constexpr int kToolTemporaryWaypoint = 5;
  static constexpr int kToolTaskVertices = 6;
  static constexpr int kToolAirspaceFeatures = 7;

  int GetToolKind() const { return toolKind_; }
  LONG GetToolLayer() const { return toolLayer_; }
  // Another kind or layer ends the current tool (its window destroyed) first; the tool's
  // layers are then shown (hint 15 when one was hidden and update is set).
  void SelectTool(int kind, LONG layerId, BOOL update);
  // The same tool on the same layer ends and the activity's default tool follows; any other is
  // selected with update set.
  void ToggleTool(int kind, LONG layerId);
  // With closeWindow the tool's window is destroyed; then the hint of the ending tool is posted
  // to the main window and no tool is current; with backToDefault the activity's default tool
  // is selected. A tool window ending itself passes (TRUE, FALSE).
  void ResetTool(BOOL backToDefault, BOOL closeWindow);
  // The layers the current tool shows: the active layer (inspect) or the tool's own layer
  // (collect, flight position, temporary waypoint, task vertices, airspace features).
  FIntegerList GetToolLayers() const;
  // The inspection window goes when its layer is no longer the active one or is hidden.
  void CloseStaleInspector();
  void CheckToolWindow() { CloseStaleInspector(); }
  // The main frame's window of the current tool kind; null when there is none.
  CWnd* GetToolWindow() const;
  // Posted to the current tool's window; nothing when there is none.
  void NotifyToolWindow(UINT message, WPARAM wParam, LPARAM lParam) const;
  void PostMeasureStart(WPARAM wParam, LPARAM lParam) const;
  void PostMeasureEnd(WPARAM wParam, LPARAM lParam) const;
  void PostMeasureChanged(WPARAM wParam, LPARAM lParam) const;

 private:
  int toolKind_ = kToolNone;
  LONG toolLayer_ = -1;
};

class FProcessManager : public FObject {
 public:
  static constexpr int kProcessNone = 0;
  static constexpr int kProcessTaskDefinition = 1;
  static constexpr int kProcessPerformanceAdjust = 2;
  static constexpr int kProcessReplay = 3;
  static constexpr int kProcessAirspaceEditing = 4;

  int GetProcessKind() const { return processKind_; }
  // The window of the current activity; null when it has none (or none is open).
  CWnd* GetProcessWindow() const;
  // Ends the current activity (closing its window), opens the new one's window or starts the
  // replay, shows its layers, selects its default tool and posts its prompt. The result of the
  // final hint 27; the kind unchanged when it was current already.
  int StartProcess(int kind, CObject* object = nullptr);
  // With closeWindow and a window of the activity: the window is told to close (SC_CLOSE),
  // and its closing ends the activity. Otherwise the activity ends here: no preferred child,
  // the tool of task definition and airspace editing cleared, the replay stopped, the idle
  // prompt shown.
  void EndProcess(BOOL closeWindow);
  // What an activity's window calls as it closes: the activity ends only while it is still the
  // window's own, so a window closing late never ends the activity started after it; such a
  // window only stops being the preferred child.
  void EndProcessOfWindow(int kind, CWnd* window);
  // Starts the activity, or ends it (its window closed) when it is current.
  void ToggleProcess(int kind, CObject* object);
  // The activity's default tool on its layer; no tool without one.
  void SelectDefaultTool();
  // The columns of the activity table for the current activity.
  FIntegerList GetProcessLayers() const;
  FIntegerList GetLockedLayers() const { return GetProcessLayers(); }
  int GetDefaultTool() const;
  LONG GetDefaultToolLayer() const;
  // The status-bar prompt of the current activity (331 to 334); 0 without one.
  UINT GetPromptId() const;
  // Posts the current activity's prompt to the main frame's status bar; nothing without one.
  void ShowPrompt() const;
  // Posted to the current activity's window; FALSE when there is none.
  BOOL NotifyProcessWindow(UINT message, WPARAM wParam, LPARAM lParam) const;
  // Tests stand an activity in without its window or replay; the window is found by its
  // answer, so the second argument is not kept.
  void SetCurrentProcess(int kind, CWnd* window = nullptr) { (void)window, processKind_ = kind; }

 private:
  int processKind_ = kProcessNone;
};
