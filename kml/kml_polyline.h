#pragma once
// FKMLPolyline: a tour line of grid points whose ids carry the altitude in metres (0x80000000:
// none). Three reshaping passes rebuild it in place from a copy of its points: Smooth replaces
// each sharp corner by a circular arc tangent to both legs, AverageCorners moves each inner point
// to the midpoint of its neighbours, CutCorners replaces each inner point by a short straight
// segment across it. WriteTour writes one KML coordinate line per point.
#include "foundation/list_cursor.h"
#include "geo/grid_polyline.h"

class FImportStatus;
class FProjection;
class FTextFile;

class FKMLPolyline : public FGridPolyline {
 public:
  explicit FKMLPolyline(const CString& name = CString()) : FGridPolyline(name) {}
  ~FKMLPolyline() override = default;

  // A copy of the point, unnamed, with the value as its id; skipped when it repeats the last.
  void AddPointWithValue(const FDecPoint& point, LONG value);
  // Corners turning by the angle (radians) or more become arcs stepped at that angle, their
  // tangent points at most limit - 1 m from the corner and short of half the shorter leg. A limit
  // of 0 or less is a logic error and changes nothing. A corner that folds back exactly stays.
  void Smooth(double limit, double angle);
  void AverageCorners();
  // The segment runs through the corner at right angles to its bisector, reaching at most limit
  // (and 0.3 of each leg) to either side.
  void CutCorners(double limit);
  // Through the projection (none: undefined coordinates); 0 without a file, else 1 (also after a
  // failed line). With "REPORTS,KML,0,tour" set each coordinate also goes to the report.
  int WriteTour(FTextFile* file, const FProjection* projection, FImportStatus* report);
};

// A cursor over a list of grid polylines.
class FGridPolylineCursor : public FConstantCursor {
 public:
  explicit FGridPolylineCursor(FPointerList* list) : FConstantCursor(list) {}
};
