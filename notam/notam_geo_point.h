#pragma once
// FNotamGeoPoint: a position as NOTAMs write it, hemisphere letters after the digits
// ("5130N00045W", "513000.5N 0004500W") or before them ("N5130 W00045"), degrees and minutes
// with optional seconds or a decimal part; "W/E" and "E/W" read as "W" and "E". Undefined when
// the text is neither form; a malformed coordinate leaves the reader's error code.
#include "geo/geo_point.h"

class FNotamGeoPoint : public FGeoPoint {
 public:
  explicit FNotamGeoPoint(const CString& text);

 private:
  BOOL ReadSuffixForm(const CString& text);
  BOOL ReadPrefixForm(const CString& text);
  // Both coordinates, each digits only or a decimal number; false when either is neither.
  BOOL ReadCoordinates(const CString& latitude, const CString& longitude, bool senseLast);
};
