#pragma once
// Map redraws asked for while a batch is held (a command taking a flight in tells the views of
// the chart, the task and the flight one after another) wait for the end of the outermost batch,
// where each map window that asked draws once, with what all its requests asked for: the pilot
// sees one picture, and each drawing of a chart's backdrop is a good share of a command.
#include "platform/core/types.h"

class ROroWindow;

class FMapRedrawBatch {
 public:
  FMapRedrawBatch();
  ~FMapRedrawBatch();
  FMapRedrawBatch(const FMapRedrawBatch&) = delete;
  FMapRedrawBatch& operator=(const FMapRedrawBatch&) = delete;

  // True when a batch is held: the window's redraw with these flags is owed until its end.
  static bool Hold(ROroWindow* window, DWORD flags);
  // A window going away owes nothing.
  static void Forget(const ROroWindow* window);
};
