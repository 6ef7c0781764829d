#pragma once
// FTaskDocument: what the task windows ask of the program's document beyond the chart's
// waypoints: the steps of defining a task (a new one, an edit of the current one, kept or put
// back) and taking another task as the current one. The current task itself is FTaskHolder's.
// The program's document serves it; the windows find it as the application's active document.
#include "waypoints_ui/waypoint_document.h"

class CObject;
class FTask;

class FTaskDocument : public FWaypointDocument {
 public:
  // The current task set aside for a new empty one, or for a copy of it to edit.
  virtual void BeginNewTask() = 0;
  virtual void BeginTaskEdit() = 0;
  // The defined task kept, or the one set aside put back.
  virtual void AcceptNewTask() = 0;
  virtual void RestorePreviousTask() = 0;
  // Takes the task as the current one (a null task changes nothing).
  virtual void SetCurrentTask(FTask* task, CObject* hintObject) = 0;
  // The current task changed: the title and the views follow.
  virtual void TaskChanged(CObject* hintObject) = 0;
};

// The application's active document as the task folder sees it; none without one.
FTaskDocument* GetTaskDocument();
