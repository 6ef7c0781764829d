/*
 * Builds FTime values from numbers or text, compares them and calculates with their seconds.
 * FromText and FClockTime cut a text into hours, minutes and seconds and pass them to SetHMS,
 * which checks the ranges and sets State and Seconds together. Comparisons and SecondsAfter ask
 * IsDefined first, whereas Plus, Minus, rounding and truncating use Seconds whatever the state.
 * Sums and differences are formed in 64 bits and then cut to 32 by Wrapped.
 */
#include "foundation/time_of_day.h"

#include <cstdint>

#include "foundation/message_boxes.h"
#include "foundation/p_decimal.h"
#include "foundation/rounded_division.h"
#include "foundation/seconds_after.h"
#include "foundation/string_list.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "foundation/string_ids.h"

namespace {

// Seconds arithmetic wraps at 32 bits as the stored fields do, rather than overflowing.
LONG Wrapped(std::int64_t value) { return static_cast<LONG>(static_cast<std::uint32_t>(value)); }

int PairAt(const CString& text, int first) {
  // Two digits, as nearly every time read from a file gives, are their number as they stand.
  if (first >= 0 && first + 2 <= text.GetLength()) {
    const unsigned char tens = static_cast<unsigned char>(text.GetString()[first]);
    const unsigned char ones = static_cast<unsigned char>(text.GetString()[first + 1]);
    if (platform::IsAsciiDigit(tens) && platform::IsAsciiDigit(ones)) return (tens - '0') * 10 + (ones - '0');
  }
  return PDecimal::FromText(text.Mid(first, 2)).ToInt();
}

}  // namespace

// Adds one day at most: 10 against 86390 gives -86380 and then 20, but a difference of -200000
// stays negative at -113600.
int SecondsAfter(LONG later, LONG earlier) {
  const LONG difference = Wrapped(static_cast<std::int64_t>(later) - earlier);
  return difference < 0 ? Wrapped(static_cast<std::int64_t>(difference) + 86400) : difference;
}

// External only through the extern declaration in the header; a const array at namespace scope is
// otherwise local to its source file.
const char kDurationPicture[] = "99999:90:00";

FTime FTime::FromSeconds(LONG seconds) { return FTime(seconds, 0, CString(), kDurationPicture); }

FTime FTime::FromText(const CString& text, BOOL colonForm) {
  FTime time(0, 0, CString(), kDurationPicture);
  // Separators are skipped by position: characters 2 and 5 are not looked at, whatever they are.
  const int step = colonForm ? 3 : 2;
  time.SetHMS(PairAt(text, 0), PairAt(text, step), PairAt(text, 2 * step), FALSE);
  return time;
}

int FTime::SetHMS(int hours, int minutes, int seconds, BOOL showMessage) {
  // As unsigned, a negative part becomes a huge number, so one comparison checks both ends of the
  // range.
  if (static_cast<unsigned>(hours) > 24 || static_cast<unsigned>(minutes) > 59 ||
      static_cast<unsigned>(seconds) > 59) {
    State = kValueUndefined;
    Seconds = 0;
    // 25 returned here could also be the seconds of 0:00:25, so success must be read from
    // IsDefined.
    if (!showMessage) return hours;
    ShowStringMessage(kIdsInvalidTimeOfDay, 0);
    return 0;
  }
  State = 0;
  Seconds = hours * 3600 + minutes * 60 + seconds;
  return Seconds;
}

void FTime::AddSeconds(LONG amount) { Seconds = Wrapped(static_cast<std::int64_t>(Seconds) + amount); }

// With an undefined time IsBefore and IsNotBefore are both false, so neither can stand for the
// negation of the other.
BOOL FTime::IsBefore(const FTime& other) const { return IsDefined() && other.IsDefined() && Seconds < other.Seconds; }
BOOL FTime::IsNotAfter(const FTime& other) const {
  return IsDefined() && other.IsDefined() && Seconds <= other.Seconds;
}
BOOL FTime::IsAfter(const FTime& other) const { return IsDefined() && other.IsDefined() && Seconds > other.Seconds; }
BOOL FTime::IsNotBefore(const FTime& other) const {
  return IsDefined() && other.IsDefined() && Seconds >= other.Seconds;
}
BOOL FTime::Equals(const FTime& other) const { return IsDefined() && other.IsDefined() && Seconds == other.Seconds; }

BOOL FTime::NotEquals(const FTime& other) const {
  if (IsDefined() != other.IsDefined()) return TRUE;
  return IsDefined() && Seconds != other.Seconds;
}

int FTime::SecondsAfter(const FTime& earlier) const {
  if (!IsDefined() || !earlier.IsDefined()) return 0;
  // The :: is needed because the member of the same name hides the free function.
  return ::SecondsAfter(Seconds, earlier.Seconds);
}

int FTime::MinutesAfter(const FTime& earlier) const { return RoundedIntegerDivision(SecondsAfter(earlier), 60, FALSE); }

int FTime::GetMinutes() const { return RoundedIntegerDivision(Seconds, 60, FALSE); }

LONG FTime::RoundToMultiple(LONG step, BOOL force) {
  Seconds = RoundAwayToMultiple(Seconds, step, force);
  return Seconds;
}

void FTime::TruncateToMultiple(LONG step) { Seconds = ::TruncateToMultiple(Seconds, step); }

FTime FTime::Plus(const FTime& other) const {
  return FromSeconds(Wrapped(static_cast<std::int64_t>(Seconds) + other.Seconds));
}

// Undefined operands take part with their stored seconds: a default time minus 1 s wraps to
// 2147483647 and is defined.
FTime FTime::Minus(const FTime& other) const {
  return FromSeconds(Wrapped(static_cast<std::int64_t>(Seconds) - other.Seconds));
}

CString FTime::Format24Hour() const { return GetString("24:00:00"); }

CString FTime::Dump(const CString& detail) {
  // The detail is only handed back; it is not part of the trace line.
  WriteTraceLine(
      StrJoin(StrTraceText(Describe()), StrTraceInt(State), StrTraceInt(Seconds), StrTraceText(Format24Hour())));
  return detail;
}

FClockTime::FClockTime(const CString& text, char separator) {
  const FStringList parts = FStringList::SplitAtChar(text, separator, TRUE);
  // Sets no picture, unlike FromText, so GetString falls back to the duration picture.
  SetHMS(parts.GetIntAt(0, 0), parts.GetIntAt(1, 0), parts.GetIntAt(2, 0), FALSE);
}
