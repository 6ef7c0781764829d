#pragma once
// FToolManager: the document's active map tool (0 none, 1 inspect, 2 measure, 3 collect,
// 4 flight position, 5 temporary waypoint, 6 task vertices, 7 airspace features) with the layer
// it works on (-1 none). FProcessManager: the document's current activity (0 none, 1 task
// definition, 2 task-performance adjustment, 3 replay, 4 airspace editing) with its window.
//
// A tool's window is the main frame's registered window answering WM_QUERY_WINDOW_KIND with the
// tool kind; the map layers reach it through the tool notices (0x8026-0x802A).
#include "foundation/integer_list.h"
#include "foundation/object.h"

class CWnd;

class FToolManager : public FObject {
 public:
  static constexpr int kToolInspect = 1;
  static constexpr int kToolMeasure = 2;
  static constexpr int kToolTemporaryWaypoint = 5;
  // Update hint 26 with the ending tool kind in the high word: a map tool ended.
  static constexpr LPARAM kHintToolEnded = 26;

  int GetToolKind() const { return toolKind_; }
  LONG GetToolLayer() const { return toolLayer_; }
  // Another kind or layer ends the current tool (its window destroyed) first; the tool's
  // layers are then shown (hint 15 when one was hidden and update is set).
  void SelectTool(int kind, LONG layerId, BOOL update);
  // The same tool on the same layer ends; any other is selected with update set.
  void ToggleTool(int kind, LONG layerId);
  // With closeWindow the tool's window is destroyed; then the hint of the ending tool is posted
  // to the main window and no tool is current.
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
  int toolKind_ = 0;
  LONG toolLayer_ = -1;
};

class FProcessManager : public FObject {
 public:
  int GetProcessKind() const { return processKind_; }
  CWnd* GetProcessWindow() const { return processWindow_; }
  // Makes the activity current (the one before ended, its window closed) and shows its
  // prompt; airspace editing opens its editor. The kind; unchanged when it was current.
  int StartProcess(int kind);
  // The status-bar prompt of the current activity (331 to 334); 0 without one.
  UINT GetPromptId() const;
  // Posts the current activity's prompt to the main frame's status bar; nothing without one.
  void ShowPrompt() const;
  // Ends the current activity; with closeWindow its window is closed too. Nothing without one.
  void EndProcess(BOOL closeWindow);
  // The activity and its window as starting one leaves them (the activities come later).
  void SetCurrentProcess(int kind, CWnd* window) { processKind_ = kind, processWindow_ = window; }

 private:
  int processKind_ = 0;
  CWnd* processWindow_ = nullptr;  // not owned
};
