// File > Export: the current flight as a KML document for a globe viewer.
#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "charts/chart.h"
#include "flight/flight.h"
#include "foundation/file_type_ids.h"
#include "foundation/paths.h"
#include "foundation/string_option.h"
#include "kml/kml_flight_export.h"
#include "kml/kml_flight_texts.h"
#include "kml/kml_viewer.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "ui/box_report_sink.h"
#include "ui/path_prompts.h"
#include "ui/status_bar_progress.h"
#include "waypoints/string_ids.h"

void FSkorvelanDoc::OnFileExport() {
  CFlight* flight = GetCurrentFlight();
  // A flight without a thermal analysis ends the command silently, before any dialog is shown.
  if (!flight || !KmlThermalAnalysis(flight)) return;
  // The remembered folder with the flight's own title, else beside the flight's file.
  const CString remembered = FStringOption("PATHS", "KMLExport", CString()).GetValue();
  CString proposed = flight->GetFilePath();
  // With out/flight.kml remembered and a flight file titled one, this gives out/one.kml.
  if (!remembered.IsEmpty()) proposed = PathReplaceTitle(remembered, PathGetTitle(proposed));
  proposed = PathReplaceTypeExtension(proposed, kFileTypeKml);
  const CString path = FOutputProfilePrompt("KMLExport", proposed, kFileTypeKml, kIdsSelectPathForExport).GetPath();
  if (path.IsEmpty()) return;
  const FChart* chart = GetCurrentChart();
  // A document without a chart still exports; the projection is then null.
  const FKMLFlightSources sources{chart ? chart->GetProjection() : nullptr, GetCurrentTask(), this};
  if (!FKMLFlightExport(path, flight, sources, BoxReportSink(), StatusBarProgress()).WriteDocument()) {
    // The finished sentence about flight and path becomes the second argument of the general
    // warning below, so both appear in one box.
    const CString what = FMessage::WithTwoArguments(kIdsExportIncomplete, flight->GetFileName(), path).GetText();
    FMessage::WithTwoArguments(kIdsCommandFailedWarning, StrLoad(kIdsExportCommand), what).ShowWarning();
    // Leaving here keeps an incomplete file from being offered to a viewer or reported as
    // exported.
    return;
  }
  // The plain message is shown only when the offer returns false, so the user doesn't get two
  // boxes for one export.
  if (!OfferKmlViewer(flight->GetFileName(), path))
    FMessage::WithTwoArguments(kIdsExportedKml, flight->GetFileName(), path).ShowInformation();
}
