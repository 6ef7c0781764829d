#pragma once
// FReplayDocument: what the replay's windows ask of the program's document beyond its flights:
// the replay control, the current task, the main map's layers and a hint deferred to a later
// message. The program's document serves it; the windows find it as the application's active
// document.
#include "platform/core/types.h"

class CObject;
class CReplayControl;
class FTask;
class ROroLayer;

class FReplayDocument {
 public:
  virtual ~FReplayDocument() = default;
  // Null without the replay control.
  virtual CReplayControl* GetReplayControl() const = 0;
  // The current task, which the barograph's task markers need; null when there is none.
  virtual FTask* GetCurrentTask() const = 0;
  // The main map window's layer named by the string id; null without the window or the layer.
  virtual ROroLayer* FindMapLayer(UINT stringId) const = 0;
  // Queues the action with the hint, to run at a later message.
  virtual int QueueDeferredHint(int action, LPARAM hint, CObject* hintObject) = 0;
};

// The application's active document as the replay sees it; none without one.
FReplayDocument* GetReplayDocument();
