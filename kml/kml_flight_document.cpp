// The flight's KML document: its five sections in order, written whole.
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "foundation/dword_option.h"
#include "foundation/import_status.h"
#include "kml/kml_document.h"
#include "kml/kml_flight_export.h"
#include "kml/string_ids.h"

namespace {

// The width the tour report is laid out in.
constexpr int kTourReportWidth = 0x70;
// Progress steps announced per fix of the flying range.
constexpr LPARAM kStepsPerFix = 3;

}  // namespace

int FKMLFlightExport::WriteDocument() {
  if (GetName().IsEmpty() || !flight_) return 0;
  FImportStatus report(CString(), 0);
  const FFlightRange range = flight_->GetFlightRange();
  const LPARAM fixes = range.IsEmpty() ? 0 : static_cast<LPARAM>(range.GetHigh() - range.GetLow() + 1);
  const int written = WriteKmlDocument(GetName(), progress_, kIdsWritingKmlTour, kStepsPerFix * fixes, [&](FTextFile* file) {
    return WriteInfoPoints(file) && WriteTours(file, &report) && WriteTrackFolder(file) && WriteTask(file, &report) &&
                   WriteAnnotations(file)
               ? 1
               : 0;
  });
  if (written && FFlagOption("REPORTS,KML,0,tour").IsSet()) report.WriteReport(kTourReportWidth);
  return written;
}
