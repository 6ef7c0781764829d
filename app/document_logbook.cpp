/*
 * Lets a logbook open and import flights through the document, turning import results into logbook
 * codes; a saved import that leaves no current flight counts as failed.
 */
#include "app/skorvelan_doc.h"
#include "flight/flight.h"

void FSkorvelanDoc::OpenLogbookFlight(const CString& path) { OpenFlight(path, FALSE); }

int FSkorvelanDoc::ImportLogbookFlight(const CString& path, CString* flightFile) {
  const int result = RunImport(path, kImportForLogbook);
  const CFlight* flight = GetCurrentFlight();
  if (result == kImportSaved && flight) {
    if (flightFile) *flightFile = flight->GetFilePath();
    return kLogbookFlightSaved;
  }
  return result == kImportGoOn ? kLogbookFlightCancelled : kLogbookFlightFailed;
}
