#include "charts/chart_display.h"

#include "messages/active_document.h"

FChartDisplay* ActiveChartDisplay() {
  return ActiveDocumentAs<FChartDisplay>();
}
