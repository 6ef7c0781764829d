#pragma once
// FFlightChart: a chart of the flight document, with its selection area: the "Select" text of
// its section, a geographic polygon; empty, the chart's own rectangle is its area.
#include "charts/chart.h"

class FChartedFlight;

class FFlightChart : public FChart {
 public:
  FFlightChart(FChartManager* manager, const CString& name) : FChart(manager, name) {}

  // Stores the selection text, then reads the definition. 1 valid, 0 invalid.
  BOOL SetDefinition(const CString& definition, const CString& selection);
  const CString& GetSelection() const { return selection_; }
  // In the selection polygon, or without one in the chart's rectangle (edges inside).
  BOOL ContainsPoint(const FGeoPoint& point) const;
  // The chart's projection covers both corners of the flight's rectangle; 0 without a flight,
  // and a logic error without the projection.
  BOOL DoesProjectFlight(const FChartedFlight* flight) const;

 private:
  CString selection_;
};
