/*
 * Writes the NOTAMs of an airspace to an OpenAir text file at a path the user picks, offering the
 * path last stored for the chart.
 */
#include "airspace_formats/notam_export.h"

#include "airspace/airspace_document.h"
#include "airspace_formats/openair_export.h"
#include "charts/chart_manager.h"
#include "charts/flight_chart_manager.h"
#include "foundation/file_type_ids.h"
#include "ui/box_report_sink.h"
#include "ui/path_prompts.h"
#include "ui/status_bar_progress.h"
#include "waypoints/string_ids.h"

void ExportNotams(FAirspace* airspace) {
  FChartManager* manager = CurrentChartManager();
  if (!airspace || !manager) return;
  const CString path =
      FOutputPathPrompt(kFileTypeOpenAirText, kIdsSelectPathForExport, manager->ReadChartString("NOTAMExport", CString()))
          .GetPath();
  if (path.IsEmpty()) return;
  // Stored before the export runs, so the choice is kept whatever comes of the writing.
  manager->WriteChartString("NOTAMExport", path);
  FOpenAirExport(path, airspace, BoxReportSink(), StatusBarProgress()).Export();
}
