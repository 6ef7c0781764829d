/*
 * Grows a rectangle fix by fix and returns the last one that fitted.
 */
#include "flight/fix_stretch.h"

#include "flight/fix_cursor.h"

FGridRect FixStretchWithin(FFixCursor cursor, BOOL forward, double width, double height) {
  const FGridPoint start = cursor.GetGridPoint();
  if (start.IsUndefined()) return FGridRect();
  FGridRect shown(start, start);
  while (forward ? cursor.Next() : cursor.Previous()) {
    FGridRect grown = shown;
    grown.Include(cursor.GetGridPoint());
    // Tested on the copy, so the overstepping fix stays out of shown; equality still fits.
    if (grown.Width() > width || grown.Height() > height) break;
    shown = grown;
  }
  return shown;
}
