#include "airspace_formats/notam_export.h"

#include "airspace_formats/openair_export.h"
#include "app/skorvelan_doc.h"
#include "charts/flight_chart_manager.h"
#include "foundation/file_definitions.h"
#include "storage/path_prompts.h"
#include "waypoints/string_ids.h"

void ExportNotams(FAirspace* airspace) {
  FSkorvelanDoc* document = GetSkorvelanDoc();
  FFlightChartManager* manager = document ? document->GetChartManager() : nullptr;
  if (!airspace || !manager) return;
  const CString path =
      FOutputPathPrompt(kFileTypeOpenAirText, kIdsSelectPathForExport, manager->ReadChartString("NOTAMExport", CString()))
          .GetPath();
  if (path.IsEmpty()) return;
  manager->WriteChartString("NOTAMExport", path);
  FOpenAirExport(path, airspace).Export();
}
