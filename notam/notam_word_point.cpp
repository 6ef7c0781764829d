#include "notam/notam_word_point.h"

#include "map/map_document.h"
#include "notam/notam_geo_point.h"

FGridPoint ReadNotamGridPoint(const FStringList& words, int position, int& used) {
  const ROroDocument* document = GetActiveMapDocument();
  const CString word = words.GetAt(position);
  used = 1;
  FNotamGeoPoint point(word);
  if (point.IsUndefined()) {
    point = FNotamGeoPoint(word + words.GetAt(position + 1));
    used = 2;
  }
  return document && !point.IsUndefined() ? document->GeoToGrid(point) : FGridPoint();
}
