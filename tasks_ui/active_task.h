#pragma once
// The current task as the windows, commands and analyses find it: the active document's, when it
// holds one (FTaskHolder).
class FTask;

// Null without a document or a task.
FTask* GetCurrentTask();
