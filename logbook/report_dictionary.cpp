/*
 * Looks up a report column's heading and width sample by field number in the application's
 * dictionary. Without run tables or a dictionary both come back empty.
 */
#include "logbook/report_dictionary.h"

#include "foundation/dictionary.h"
#include "messages/run_tables.h"

namespace {

// Asked afresh on each call, so a dictionary set later is used from then on.
const FDictionary* ApplicationDictionary() {
  const FRunTables* app = GetRunTables();
  return app ? app->GetDictionary() : nullptr;
}

}  // namespace

CString GetReportFieldHeading(int field) {
  const FDictionary* dictionary = ApplicationDictionary();
  return dictionary ? dictionary->GetColumnHeading(field) : CString();
}

CString GetReportFieldSample(int field) {
  const FDictionary* dictionary = ApplicationDictionary();
  return dictionary ? dictionary->GetColumnSample(field) : CString();
}
