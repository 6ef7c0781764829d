/*
 * Looks up the active document on each call, keeping no pointer here.
 */
#include "charts/chart_display.h"

#include "graphics/active_document.h"

FChartDisplay* ActiveChartDisplay() {
  return ActiveDocumentAs<FChartDisplay>();
}
