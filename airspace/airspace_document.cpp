#include "airspace/airspace_document.h"

#include "charts/flight_chart_manager.h"
#include "messages/application.h"
#include "platform/mfc/document.h"

FAirspaceDocument* GetAirspaceDocument() {
  FApplication* application = GetApplication();
  return application ? dynamic_cast<FAirspaceDocument*>(application->GetActiveDocument()) : nullptr;
}

FChartManager* CurrentChartManager() {
  const FAirspaceDocument* document = GetAirspaceDocument();
  return document ? document->GetChartManager() : nullptr;
}
