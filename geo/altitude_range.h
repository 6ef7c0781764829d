#pragma once
// FAltitudeRange: low and high altitude that widen as values are taken in; undefined while
// either holds the marker 0x80000000. Taking in the marker makes the range undefined again.
#include "foundation/ularge.h"

class FAltitudeRange : public FULarge {
 public:
  // Undefined: the start of a gathering.
  FAltitudeRange() : FULarge(kLargeUndefined, kLargeUndefined) {}
  FAltitudeRange(const FAltitudeRange& range) = default;
  FAltitudeRange& operator=(const FAltitudeRange& range) = default;
  // Starts from (0, 0), then takes in a and b: a range of two altitudes always includes 0, one
  // of two markers is undefined.
  FAltitudeRange(LONG a, LONG b);

  void Include(LONG value);
  // The other's low, then its high.
  void IncludeRange(const FAltitudeRange& range);
  LONG GetLowAltitude() const { return GetLowInt(); }
  LONG GetHighAltitude() const { return GetHighInt(); }
};
