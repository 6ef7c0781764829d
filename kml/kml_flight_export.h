#pragma once
// FKMLFlightExport: the writer of one flight's KML document, and its flight content writers.
#include "kml/kml_export.h"

class CFlight;
class FFixCursor;

// The export of one flight, which it does not own. Coordinates go through the active map
// document's projection.
class FKMLFlightExport : public FKMLExport {
 public:
  FKMLFlightExport(const CString& name, CFlight* flight) : FKMLExport(name), flight_(flight) {}
  CFlight* GetFlight() const { return flight_; }

  // The information folder: a "Flight Data" placemark at the take-off with the flight's values
  // (date, duration, glider, pilot, task, length, achievement) and the program's lines.
  int WriteInfoPoints(FTextFile* file);
  // One placemark holding its own style and the flight's track over the flying range: each
  // interpolation polyline of the track analysis with altitudes stepped between two fixes. At the
  // application's error threshold the line ends early (E0550) and is still closed.
  int WriteTrackLine(FTextFile* file, const CString& name, BOOL visible, const CString& styleId,
                     const CString& colour, double width, const CString& altitudeMode);
  // A "FixStyle" placemark of the fix at the cursor, named by its time and short height, with its
  // value table; 1 and nothing written when the cursor stands on no fix.
  int WriteFix(FTextFile* file, const FFixCursor& fix, const CString& title);

 private:
  CFlight* flight_;
};
