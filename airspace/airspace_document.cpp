/*
 * Looks up the active document on each call and keeps no pointer here that could outlive it.
 */
#include "airspace/airspace_document.h"

#include "charts/flight_chart_manager.h"
#include "graphics/active_document.h"

FAirspaceDocument* GetAirspaceDocument() {
  return ActiveDocumentAs<FAirspaceDocument>();
}

FChartManager* CurrentChartManager() {
  const FAirspaceDocument* document = GetAirspaceDocument();
  return document ? document->GetChartManager() : nullptr;
}
