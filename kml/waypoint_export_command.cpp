// The command that exports the chart's waypoint table to a file of the type chosen; it stands here,
// above the waypoint writers, because it also runs the KML writer and offers the KML viewer.
#include "graphics/document.h"
#include "foundation/file_definitions.h"
#include "foundation/file_type_ids.h"
#include "foundation/paths.h"
#include "foundation/reporting.h"
#include "kml/kml_viewer.h"
#include "kml/kml_waypoints_export.h"
#include "graphics/active_document.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "storage/file_type_list.h"
#include "ui/options_document.h"
#include "ui/box_report_sink.h"
#include "ui/path_prompts.h"
#include "ui/status_bar_progress.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoint_export.h"
#include "waypoints/waypoints.h"

// The file type of the path alone decides which writer runs, and each writer reads this same
// table. The result is 1 once the writer reports success and 0 after any failure, which has been
// shown to the user by then.
BOOL FWaypoints::ExportTo(const CString& path) {
  BOOL written = 0;
  switch (PathGetFileTypeId(path)) {
    case kFileTypeCsv: written = FCSVWaypointExport(path, this, StatusBarProgress()).Export(); break;
    case kFileTypeWinPilot: written = FWinpilotWaypointExport(path, this, StatusBarProgress()).Export(); break;
    case kFileTypeCup: written = FWaypointExportCUP(path, this, StatusBarProgress()).Export(); break;
    case kFileTypeKml: written = FKMLWaypointsExport(path, this, ActiveDocumentAs<const FDocument>(), BoxReportSink(), StatusBarProgress()).WriteDocument(); break;
    // The prompt in Export offers the same four types as the cases above, so a type added there
    // also needs a case here or its export ends in this logic error.
    default: ReportLogic("Wpts:Expt:E001", CString()); return 0;
  }
  if (!written) {
    const CString what = FMessage::WithTwoArguments(kIdsExportDidNotComplete, GetFileName(), path).GetText();
    FMessage::WithTwoArguments(kIdsCommandFailed, StrLoad(kIdsExportWord), what).ShowWarning();
    return 0;
  }
  const CString count = StrCountPhraseFromId(static_cast<int>(CountRecords()), kIdsWaypointWord, 0, false);
  // The type is tested first, so the viewer is offered for KML alone. An accepted offer replaces
  // the closing message; a refused one falls through to it.
  if (PathGetFileTypeId(path) == kFileTypeKml && OfferKmlViewer(count, path)) return 1;
  FMessage::WithTwoArguments(kIdsExportedToFile, count, path).ShowInformation();
  return 1;
}

void FWaypoints::Export() {
  FOptionsDocument* manager = GetOptionsDocument();
  const CString setting = manager ? manager->ReadChartString("WaypointExport", CString()) : CString();
  const CString path =
      FOutputPathPrompt(FFileTypeList{kFileTypeCsv, kFileTypeWinPilot, kFileTypeKml, kFileTypeCup}, kIdsSelectPathForExport, setting)
          .GetPath();
  // An empty path is a cancelled prompt. Leaving before the write below keeps the path remembered
  // from the last export.
  if (path.IsEmpty()) return;
  // The path is remembered before the export runs, so it is kept even when the export then fails.
  if (manager) manager->WriteChartString("WaypointExport", path);
  ExportTo(path);
}
