#pragma once
// FToolManager: the document's active map tool (0 none, 1 inspect, 2 measure, 3 collect,
// 4 flight position, 5 temporary waypoint, 6 task vertices, 7 airspace features) with the layer
// it works on (-1 none). FProcessManager: the document's current activity (0 none, 1 task
// definition, 2 task-performance adjustment, 3 replay, 4 airspace editing) with its window.
// So far both hold their state; the tools and activities that change it come later.
#include "foundation/object.h"

class CWnd;

class FToolManager : public FObject {
 public:
  int GetToolKind() const { return toolKind_; }
  LONG GetToolLayer() const { return toolLayer_; }

 private:
  int toolKind_ = 0;
  LONG toolLayer_ = -1;
};

class FProcessManager : public FObject {
 public:
  int GetProcessKind() const { return processKind_; }
  CWnd* GetProcessWindow() const { return processWindow_; }
  // Ends the current activity; with closeWindow its window is closed too. Nothing without one.
  void EndProcess(BOOL closeWindow);
  // The activity and its window as starting one leaves them (the activities come later).
  void SetCurrentProcess(int kind, CWnd* window) { processKind_ = kind, processWindow_ = window; }

 private:
  int processKind_ = 0;
  CWnd* processWindow_ = nullptr;  // not owned
};
