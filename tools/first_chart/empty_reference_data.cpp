/*
 * Fills the charts of a data folder with empty waypoint and airspace layer files, leaving files
 * that already exist untouched. Make loads the chart list, installs a temporary document as the
 * application's default, and passes each listed non-default chart, then a fallback built on the
 * spot, to WriteFiles. The first failure stops the work and returns FALSE, and what was written
 * before it stays on disk.
 */
#include "tools/first_chart/empty_reference_data.h"

#include "airspace/airspace.h"
#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/string_ids.h"
#include "drawing/layer_file.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "graphics/application.h"
#include "messages/str_build.h"
#include "tasks_ui/waypoint_task_store.h"
#include "waypoints/waypoints.h"

namespace empty_reference_data {
namespace {

// The files' projection stamp comes from the active document's current chart.
BOOL WriteFiles(FSkorvelanDoc& document, FChart& chart, const CString& refdata, const CString& title, BOOL airspace) {
  if (!PathMakeFolders(refdata)) return FALSE;
  document.SetCurrentChart(&chart);
  const CString waypointsPath = PathCombine(refdata, title + ".wpt");
  BOOL written = TRUE;
  if (!PathExists(waypointsPath)) {
    FWaypoints waypoints(waypointsPath);
    written = waypoints.CreateFile() == 1 && FWaypointTaskStore(waypoints).CreateFile();
  }
  const CString layerPath = PathCombine(refdata, title + ".lyr");
  if (written && airspace && !PathExists(layerPath)) {
    FAirspace empty(layerPath);
    FLayerFile file(&empty);
    written = file.Create();
    // Closes the file after a failed Create too, if it was left open.
    if (file.IsOpen()) file.Close();
  }
  // The document must not keep the pointer: Make's fallback chart is destroyed before the document
  // is.
  document.SetCurrentChart(nullptr);
  return written;
}

}  // namespace

BOOL Make(FApplication& app, const CString& dataFolder) {
  const CString chartsFolder = PathCombine(dataFolder, "Charts");
  FChartManager manager(PathCombine(dataFolder, "charts.ini"), chartsFolder, "Charts");
  if (!manager.Load()) return FALSE;
  FSkorvelanDoc document;
  app.SetDefaultDocument(&document);
  BOOL made = TRUE;
  FChartList& charts = manager.GetChartList();
  for (int i = 0; made && i < static_cast<int>(charts.GetCount()); ++i) {
    FChart* chart = charts.GetAt(i);
    if (chart->IsDefault()) continue;
    made = WriteFiles(document, *chart, PathCombine(chart->GetFolder(), "Refdata"), chart->GetChartFolder(), TRUE);
  }
  if (made) {
    FChart fallback(StrLoad(kIdsDefaultChart));
    fallback.ParseDefinition(CString());
    const CString folder = PathCombine(chartsFolder, StrLoad(kIdsDefaultChart));
    // The default chart gets a Tiles folder and empty.wpt, but no layer file.
    made = PathMakeFolders(PathCombine(folder, "Tiles")) &&
           WriteFiles(document, fallback, PathCombine(folder, "Refdata"), "empty", FALSE);
  }
  // The document is local, so the application must let go of it before returning.
  app.SetDefaultDocument(nullptr);
  return made;
}

}  // namespace empty_reference_data
