#include "airspace/chart_airspace.h"

#include "messages/application.h"
#include "platform/mfc/document.h"

FChartAirspace* GetChartAirspaceDocument() {
  FApplication* application = GetApplication();
  return application ? dynamic_cast<FChartAirspace*>(application->GetActiveDocument()) : nullptr;
}

FChartManager* CurrentChartManager() {
  const FChartAirspace* document = GetChartAirspaceDocument();
  return document ? document->GetAirspaceChartManager() : nullptr;
}
