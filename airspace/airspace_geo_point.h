#pragma once
// FAirspaceGeoPoint: a geographic point from a latitude text and a longitude text in the fixed
// "ddmmssN dddmmssE" form. On failure the point is undefined and its error field holds the
// message id (9249, 9250 or the coordinate parser's own).
#include "geo/geo_point.h"

class FStringList;

class FAirspaceGeoPoint : public FGeoPoint {
 public:
  // The latitude first, then the longitude; the error field starts as given.
  FAirspaceGeoPoint(const FStringList& texts, DWORD field);

 private:
  void Fail(DWORD messageId);
};
