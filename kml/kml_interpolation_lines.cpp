/*
 * Spreads the altitude change between two neighbouring fixes over the points of one track piece
 * and writes them.
 */
#include "kml/kml_interpolation_lines.h"

#include "flight/fix_cursor.h"
#include "flight/flight_fix.h"
#include "foundation/rounded_division.h"
#include "foundation/text_file.h"
#include "geo/geo_point.h"
#include "geo/grid_polyline.h"
#include "geo/projection.h"

void KmlWriteInterpolation(FTextFile* file, const FGridPolyline& piece, const FFixCursor& fix,
                           const FProjection* projection) {
  const int n = piece.GetCount();
  if (!file || n <= 0) return;
  const double a0 = fix.GetAltitude(kAltitudeWithOffset);
  // Looking ahead on a copy leaves the caller's cursor on its fix.
  FFixCursor following(fix);
  const double a1 = following.Next() ? following.GetAltitude(kAltitudeWithOffset) : a0;
  // Four points from 100 towards 110 get 100, 103, 105 and 108; 110 itself is not written here.
  const double step = (a1 - a0) / n;
  for (int i = 0; i < n; ++i) {
    const FGeoPoint point = projection ? projection->GridToGeo(piece.GetAt(i)) : FGeoPoint::Undefined();
    if (!file->WriteLine(point.GetKMLString(RoundToNearestInt(a0 + i * step)), 0)) break;
  }
}
