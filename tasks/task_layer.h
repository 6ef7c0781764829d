#pragma once
// FTaskLayer: the map layer that draws a task's legs, its own task or, without one, the
// document's current task. This is the least a secondary map (the instrument panel's) needs:
// the legs as a line in the task's colours; the zones and the main map's task tools are not
// drawn here.
#include "map/oro_layer.h"

class FTask;

class FTaskLayer : public ROroLayer {
 public:
  // Layer "Task". The task is not owned; the flags are added to the fixed group's.
  FTaskLayer(ROroWindow* window, const FTask* task, DWORD flags);

  // The own task, else the document's current one; null without either.
  const FTask* GetTask() const;
  // The legs, the second colour under the first; nothing for a task of fewer than two points.
  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  // A changed current task (hints 31 to 33) redraws the layer.
  DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) override;

 private:
  const FTask* task_;
};
