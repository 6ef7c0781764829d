/*
 * Grows a span of seconds from single times, kept in the two words inherited from FULarge. Include
 * alone changes the words here: the constructor and IncludeRange hand it a start and an end, and
 * the queries read back through GetStartTime and GetEndTime. Those give undefined times while
 * either word is negative, so including an empty range changes nothing.
 */
#include "foundation/time_range.h"

#include "messages/str_build.h"
#include "messages/str_time.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

FTimeRange::FTimeRange(const FTime& start, const FTime& end) : FTimeRange() {
  Include(start);
  Include(end);
}

FTime FTimeRange::GetStartTime() const { return IsNegative() ? FTime() : FTime::FromSeconds(GetLowInt()); }

FTime FTimeRange::GetEndTime() const { return IsNegative() ? FTime() : FTime::FromSeconds(GetHighInt()); }

int FTimeRange::GetDurationSeconds() const { return IsNegative() ? 0 : GetEndTime().SecondsAfter(GetStartTime()); }

void FTimeRange::Include(const FTime& time) {
  if (!time.IsDefined()) return;
  const LONG seconds = time.GetSeconds();
  // The first time fills both words at once, so 3600 gives the range 3600 to 3600 and the
  // comparisons below have real bounds to work with.
  if (IsNegative()) {
    low_ = high_ = static_cast<DWORD>(seconds);
    return;
  }
  if (seconds < GetLowInt()) low_ = static_cast<DWORD>(seconds);
  if (seconds > GetHighInt()) high_ = static_cast<DWORD>(seconds);
}

void FTimeRange::IncludeRange(const FTimeRange& other) {
  Include(other.GetStartTime());
  Include(other.GetEndTime());
}

BOOL FTimeRange::Contains(const FTime& time) const {
  return !IsNegative() && time.IsNotBefore(GetStartTime()) && time.IsNotAfter(GetEndTime());
}

BOOL FTimeRange::ContainsRange(const FTimeRange& other) const {
  return Contains(other.GetStartTime()) && Contains(other.GetEndTime());
}

BOOL FTimeRange::Differs(const FTimeRange& other) const {
  if (GetStartTime().NotEquals(other.GetStartTime())) return TRUE;
  return GetEndTime().NotEquals(other.GetEndTime());
}

CString FTimeRange::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrTraceText(Describe()), StrFromTime(GetStartTime()), StrFromTime(GetEndTime()),
                         StrTraceInt(GetDurationSeconds())));
  return detail;
}
