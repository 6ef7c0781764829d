#pragma once
// The document's current task, as flights and analyses ask for it: a document that holds a
// task takes FTaskHolder among its bases, so that those below the application shell find it
// through the active document.
class FTask;

class FTaskHolder {
 public:
  virtual ~FTaskHolder() = default;
  // Null when the document has no current task.
  virtual FTask* GetCurrentTask() const = 0;
};

// The active document's current task; null without a document or a task.
FTask* GetCurrentTask();
