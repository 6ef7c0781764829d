#pragma once
// FKMLWaypointsExport: the KML document of a waypoint file: an information placemark naming
// the program and the file, then one placemark per waypoint with its values.
#include "kml/kml_export.h"

class FDocument;
class FImportStatus;
class FWaypoints;

class FKMLWaypointsExport : public FKMLExport {
 public:
  // The styles take the document's colours (none: black).
  FKMLWaypointsExport(const CString& name, FWaypoints* table, const FDocument* colours, FReportSink& reports,
                      FWorkProgress& progress)
      : FKMLExport(name, reports, progress), table_(table), colours_(colours) {}

  // The document at the writer's path, written whole through a temporary file beside it: 1
  // when the file holds all of it; otherwise 0 and any earlier file at the path stays.
  int WriteDocument();
  int WriteInfoPoint(FTextFile* file);
  // Every record in table order; a record that cannot be read is a logic error and 0.
  int WriteWaypoints(FTextFile* file, FImportStatus* report);

 private:
  FWaypoints* table_;
  const FDocument* colours_;
};
