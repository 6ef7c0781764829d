#include "foundation/time_stamp.h"

#include "foundation/clock_text.h"
#include "foundation/last_made.h"
#include "foundation/string_list.h"
#include "messages/str_build.h"
#include "platform/core/clock.h"
#include "platform/core/time_value.h"

namespace {

constexpr char kWhiteSpace[] = "\t\n\v\f\r ";
constexpr char kTextFormat[] = "%H:%M:%S %d/%m/%Y";

// The clock's seconds in a 32-bit field, wrapping in 2038.
FTime ClockReading(LONGLONG seconds) {
  return FTime::FromSeconds(static_cast<LONG>(static_cast<DWORD>(static_cast<ULONGLONG>(seconds))));
}

// The word before the last one of a stamp's text, as a time of day.
FTime TimeWordOf(const FStringList& words) { return FTime::FromText(words.GetAt(words.GetCount() - 2), TRUE); }

}  // namespace

FTimeStamp::FTimeStamp() {
  const LONGLONG now = platform::CurrentTime();
  Text = FormatTime64(now, kTextFormat);
  Date = FDate::FromTime(CTime(now));
  Time = ClockReading(now);
}

// Every import stamps its flight with this text: within the same second it is the last one made.
CString FTimeStamp::NowText() {
  thread_local FLastMade<LONGLONG, CString> made;
  const LONGLONG now = platform::CurrentTime();
  return made.Get(now, [now] { return FormatTime64(now, kTextFormat); });
}

FTimeStamp FTimeStamp::FromText(const CString& text) {
  const FStringList words = FStringList::SplitAt(text, kWhiteSpace, FALSE);
  return FTimeStamp(text, FDate::FromText(words.GetTail(), '/'), TimeWordOf(words));
}

CString FTimeStamp::GetDateTimeLabel() const {
  const FStringList words = FStringList::SplitAt(Text, kWhiteSpace, FALSE);
  return StrInParentheses(StrJoin(Date.FormatYearMonthDay('-'), TimeWordOf(words).GetString("24-00")));
}

FClockStamp::FClockStamp() {
  const LONGLONG now = platform::CurrentTime();
  Text = FormatTime64(now, "%H:%M:%S");
  Time = ClockReading(now);
}
