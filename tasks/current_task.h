#pragma once
// The document's current task, as flights and analyses ask for it: a document that holds a
// task takes FTaskHolder among its bases, so that those above the task model find it through
// the active document (tasks_ui/active_task.h) and hand it to the model.
class FTask;

class FTaskHolder {
 public:
  virtual ~FTaskHolder() = default;
  // Null when the document has no current task.
  virtual FTask* GetCurrentTask() const = 0;
};
