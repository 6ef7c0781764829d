#include "geo/altitude_range.h"

FAltitudeRange::FAltitudeRange(LONG a, LONG b) : FULarge(0, 0) {
  Include(a);
  Include(b);
}

void FAltitudeRange::Include(LONG value) {
  const auto word = static_cast<DWORD>(value);
  if (IsUndefined()) {
    low_ = high_ = word;
    return;
  }
  // The marker is the least signed value, so it becomes the new low.
  if (value < GetLowInt()) low_ = word;
  if (value > GetHighInt()) high_ = word;
}

void FAltitudeRange::IncludeRange(const FAltitudeRange& range) {
  Include(range.GetLowInt());
  Include(range.GetHighInt());
}
