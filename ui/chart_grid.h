#pragma once
// FChartGrid: the current chart's grid, for the grid fields. The program's document serves it;
// the fields find it as the application's active document.
#include "platform/core/types.h"

class FGridPoint;

class FChartGrid {
 public:
  virtual ~FChartGrid() = default;
  // The point relative to the current chart's origin, and back; FALSE without a chart.
  virtual BOOL ToChartGrid(const FGridPoint& point, FGridPoint* relative) const = 0;
  virtual BOOL FromChartGrid(const FGridPoint& relative, FGridPoint* point) const = 0;
};
