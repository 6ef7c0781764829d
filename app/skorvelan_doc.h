#pragma once
// FSkorvelanDoc: the program's document. So far what the entry fields ask of it: the chart
// that grid coordinates are read and shown against.
#include "platform/mfc/document.h"

class FChart;

class FSkorvelanDoc : public CDocument {
 public:
  // The chart manager's current chart; null when there is none.
  FChart* GetCurrentChart() const { return currentChart_; }
  void SetCurrentChart(FChart* chart) { currentChart_ = chart; }

 private:
  FChart* currentChart_ = nullptr;  // not owned
};
