// The current chart as a flight is fitted to it (FFlightDocument): the flight's model reads it
// through these, without the charts.
#include "app/skorvelan_doc.h"
#include "charts/flight_chart.h"
#include "charts/flight_chart_manager.h"

CString FSkorvelanDoc::GetCurrentChartName() const {
  const FChart* chart = GetCurrentChart();
  return chart ? chart->GetName() : CString();
}

const FProjection* FSkorvelanDoc::GetCurrentChartProjection() const {
  const FChart* chart = GetCurrentChart();
  return chart ? chart->GetProjection() : nullptr;
}

BOOL FSkorvelanDoc::DoesCurrentChartProjectFlight(const FChartedFlight& flight) const {
  const auto* chart = dynamic_cast<const FFlightChart*>(GetCurrentChart());
  return chart && chart->DoesProjectFlight(&flight);
}

BOOL FSkorvelanDoc::SelectChartForFlight(FChartedFlight& flight) {
  return chartManager_ && chartManager_->SelectChartForFlight(&flight);
}
