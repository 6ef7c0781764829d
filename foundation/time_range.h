#pragma once
// FTimeRange: the start and end seconds of a span of times in a pair of words. A negative end
// (0x80000000 when new) means the range holds no time yet. Ranges never wrap over midnight:
// they take the smaller and the larger time, as fix times run on past 86399 s; only the
// duration counts over midnight.
#include "foundation/time_of_day.h"
#include "foundation/ularge.h"

class FTimeRange : public FULarge {
 public:
  FTimeRange() : FULarge(kLargeUndefined, kLargeUndefined) {}
  // Both times included; undefined ones are left out.
  FTimeRange(const FTime& start, const FTime& end);

  // Undefined when the range is; otherwise defined with the duration picture.
  FTime GetStartTime() const;
  FTime GetEndTime() const;
  // The end's SecondsAfter the start, so a range over midnight has a positive duration; 0
  // when undefined.
  int GetDurationSeconds() const;

  // An undefined time changes nothing; an undefined range becomes the single time.
  void Include(const FTime& time);
  void IncludeRange(const FTimeRange& other);
  // Inclusive; false for an undefined range or time.
  BOOL Contains(const FTime& time) const;
  BOOL ContainsRange(const FTimeRange& other) const;
  // NotEquals of the starts, else of the ends.
  BOOL Differs(const FTimeRange& other) const;

  // One trace line: the description, start and end in 24-hour form, the duration.
  CString Dump(const CString& detail) override;
};
