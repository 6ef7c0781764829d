#include "app/skorvelan_doc.h"

#include "app/main_frame.h"
#include "charts/chart.h"
#include "charts/flight_chart_manager.h"
#include "messages/application.h"

FChart* FSkorvelanDoc::GetCurrentChart() const {
  return chartManager_ ? chartManager_->GetCurrentChart() : currentChart_;
}

FChartProfileMap* FSkorvelanDoc::GetChartProfileMap() const {
  return chartManager_ ? chartManager_->GetChartProfile() : nullptr;
}

FAirspace* FSkorvelanDoc::GetChartAirspace() const {
  return chartManager_ ? chartManager_->GetChartAirspace() : nullptr;
}

FWaypoints* FSkorvelanDoc::GetChartWaypoints() const {
  return chartManager_ ? chartManager_->GetChartWaypoints() : nullptr;
}

WORD FSkorvelanDoc::GetProjectionId() const {
  const FChart* chart = GetCurrentChart();
  return chart ? chart->GetProjectionId() : 1;
}

void FSkorvelanDoc::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
  ROroDocument::UpdateAllViews(sender, hint, hintObject);
  // Hint 0 only clears the views' pointer read-outs and 41 follows the pointer: both stay
  // with the views.
  if (hint == 0 || hint == 41) return;
  if (FMainFrame* frame = GetMainFrame()) frame->BroadcastHint(hint, hintObject);
}

FSkorvelanDoc* GetSkorvelanDoc() {
  FApplication* app = GetApplication();
  return app ? dynamic_cast<FSkorvelanDoc*>(app->GetActiveDocument()) : nullptr;
}
