/*
 * Turns one or two NOTAM words into a grid point; used becomes 2 even when the joined words give
 * no position.
 */
#include "notam/notam_word_point.h"

#include "map/map_document.h"
#include "notam/notam_geo_point.h"

FGridPoint ReadNotamGridPoint(const CString& word, const CString& next, int& used) {
  const ROroDocument* document = GetActiveMapDocument();
  used = 1;
  FNotamGeoPoint point(word);
  if (point.IsUndefined()) {
    point = FNotamGeoPoint(word + next);
    used = 2;
  }
  return document && !point.IsUndefined() ? document->GeoToGrid(point) : FGridPoint();
}
