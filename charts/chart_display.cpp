#include "charts/chart_display.h"

#include "messages/application.h"
#include "platform/mfc/document.h"

FChartDisplay* ActiveChartDisplay() {
  FApplication* app = GetApplication();
  return dynamic_cast<FChartDisplay*>(app ? app->GetActiveDocument() : nullptr);
}
