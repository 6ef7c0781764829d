#pragma once
// FEWXImport: the text file of the EW recorder ("ewx"), one flight per file. The first line is
// the header, with the date after "DATE: " as mm/dd/yy; every further line is a fix in fixed
// columns: time, latitude, longitude, altitude and 'F' for feet.
#include "foundation/date.h"
#include "import/flight_import.h"

class FItem;

// The date after "DATE: " in the header line; today without one.
class FEwxDate : public FDate {
 public:
  explicit FEwxDate(const CString& headerLine);
};

class FEWXImport : public FFlightImport {
 public:
  FEWXImport(const CString& sourcePath, FReportSink& reports, FWorkProgress& progress)
      : FFlightImport(sourcePath, reports, progress) {}

  int Import(CFlight* flight) override;

 private:
  // Appends the fix of the line, or reports why it has none.
  void ReadFix(const FItem& line);
};
