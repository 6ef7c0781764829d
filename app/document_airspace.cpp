/*
 * Returns the document's own chart manager pointer without checking it.
 */
#include "app/skorvelan_doc.h"
#include "charts/flight_chart_manager.h"

FChartManager* FSkorvelanDoc::GetAirspaceChartManager() const { return chartManager_; }
