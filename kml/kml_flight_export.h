#pragma once
// FKMLFlightExport: the writer of one flight's KML document, and its flight content writers.
#include "kml/kml_export.h"

class CFlight;
class CTaskAttempt;
class FDocument;
class FFixCursor;
class FImportStatus;
class FProjection;
class FTask;
class FThermalResult;

// What the export reads beside the flight, handed in by whoever starts it; none of it owned.
struct FKMLFlightSources {
  // The coordinates' (the chart's); without one every coordinate is undefined.
  const FProjection* projection = nullptr;
  // The task of the task, event, leg and tour folders (the current one); none: no task.
  const FTask* task = nullptr;
  // Whose colours the styles take; none: black.
  const FDocument* colours = nullptr;
};

// The export of one flight, which it does not own.
class FKMLFlightExport : public FKMLExport {
 public:
  FKMLFlightExport(const CString& name, CFlight* flight, const FKMLFlightSources& sources, FReportSink& reports,
                   FWorkProgress& progress)
      : FKMLExport(name, reports, progress), flight_(flight), sources_(sources) {}
  CFlight* GetFlight() const { return flight_; }

  // The whole document at the writer's path, written whole through a temporary file beside it:
  // the information, tour, track, task and annotation folders in that order. 1 when the file
  // holds all of it; otherwise 0 and any earlier file at the path stays as it was. With
  // "REPORTS,KML,0,tour" the tours' report follows a document that was written.
  int WriteDocument();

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
  // The task folder of the sources' task: its route line, a zone outline per point and the
  // task points with their values; a task without points gives the folders all the same.
  int WriteTask(FTextFile* file, FImportStatus* report);
  // The events folder: a placemark at each achieving fix of the attempt, up to its first point
  // not reached. 0 without a task of two points or more.
  int WriteEvents(FTextFile* file, const CTaskAttempt* attempt);
  // The "flight track" folder: the hidden ground track and the shown air track, cut into a
  // placemark per leg when the sources' task has a leg.
  int WriteTrackFolder(FTextFile* file);
  // With a task of a leg and a performance: "takeoff", a placemark per leg, "landing".
  int WriteLegTracks(FTextFile* file);
  // The air track over the performance's leg range (0 take-off, n the leg to point n, -1
  // landing): the pieces of the fixes after the range's first fix up to its last.
  int WriteLegTrack(FTextFile* file, LONG leg);
  // A climb's thermal placemark; 1 and nothing written for another result or a climb whose
  // middle circle is undefined.
  int WriteThermal(FTextFile* file, const FThermalResult* result);
  // The "annotation" folder: a low and a high fix placemark per climb of the thermal analysis,
  // the thermals folder and, with a task of a leg, the performance's events. 0 without a
  // thermal analysis.
  int WriteAnnotations(FTextFile* file);
  // The tour folder: one hidden tour per leg of the flight's task attempt when the sources'
  // task has a leg, else the tour of the whole flight.
  int WriteTours(FTextFile* file, FImportStatus* report);
  int WriteFlightTour(FTextFile* file, FImportStatus* report);
  // Each leg up to the last point achieved in a row from the start, then the landing when the
  // task was completed, else the leg in progress. A leg that fails does not stop the others.
  int WriteLegTours(FTextFile* file, FImportStatus* report);
  int WriteLegTour(FTextFile* file, LONG leg, FImportStatus* report);

 private:
  // The sources' colour of the id as KML colour text with the alpha.
  CString Colour(LONG colourId, int alpha) const;

  CFlight* flight_;
  FKMLFlightSources sources_;
};
