#pragma once
// FLogbookDocument: what the logbook asks of the program's document: a flight file opened in
// place of the contents, the question to save an imported flight, and a recorder file imported
// and saved as a flight file for an entry's link. The program's document serves it; the logbook's
// windows find it (logbook_ui/active_logbook_document.h) and hand it to the model.
#include "platform/core/cstring.h"

class FLogbookDocument {
 public:
  // Outcomes of ImportLogbookFlight.
  enum { kLogbookFlightSaved = 1, kLogbookFlightCancelled = 2, kLogbookFlightFailed = 3 };

  virtual ~FLogbookDocument() = default;
  // The flight file in place of the contents; an empty path does nothing.
  virtual void OpenLogbookFlight(const CString& path) = 0;
  // For an imported flight not yet saved, the question to save it until it is saved or the
  // answer is No; TRUE. FALSE for any other current flight.
  virtual BOOL QuerySaveImportedFlight() = 0;
  // The recorder file imported in place of the contents for the logbook: saved, with the flight
  // file's path; cancelled by the pilot; or failed (reported by the import).
  virtual int ImportLogbookFlight(const CString& path, CString* flightFile) = 0;
};
