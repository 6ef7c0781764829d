#pragma once
// FChartDisplay: what the charts ask of the map document that shows them: the backdrop mode in
// force (which tile images a tile draws) and, after a new chart is selected, the main window's
// title again. The map document serves it; the charts find it as the application's active
// document.
#include "platform/core/types.h"

class FChartDisplay {
 public:
  virtual ~FChartDisplay() = default;
  // The current backdrop mode is the one given; with resolveAuto, auto mode resolved by scale.
  virtual BOOL IsBackdropMode(LONG mode, BOOL resolveAuto) const = 0;
  // The title made again with its current text (the chart's name in it may have changed).
  virtual void RefreshTitle() = 0;
};

// The active document's chart display; null when it serves none.
FChartDisplay* ActiveChartDisplay();
