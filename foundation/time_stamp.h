#pragma once
// Stamps of when something happened, by the settable clock.
//
// FTimeStamp: the local time as the text "%H:%M:%S %d/%m/%Y" (kept in logs, import audit
// trails and file audit records), the local date, and as its time the clock's seconds since
// 1970 (low 32 bits), not a time of day. A stamp read back from its text has the date and the
// time of day of the text.
//
// FClockStamp: "%H:%M:%S" and the clock's seconds, for measuring elapsed time: the later
// stamp's time SecondsAfter the earlier's. Differences stay right when the 32 bits wrap.
#include "foundation/date.h"
#include "foundation/time_of_day.h"

class FTimeStamp {
 public:
  FTimeStamp();
  // The last word of the text read as day/month/year, the word before it as hh:mm:ss.
  static FTimeStamp FromText(const CString& text);
  // The text alone of a stamp made now: the date and time are not broken down again.
  static CString NowText();

  const CString& GetText() const { return Text; }
  FDate GetDate() const { return Date; }
  FTime GetTime() const { return Time; }
  // "(2016-05-29 13-05)": the date and the local hour and minute of the text (rounded to the
  // minute), so a stamp and its text read back give one label.
  CString GetDateTimeLabel() const;

 private:
  FTimeStamp(const CString& text, const FDate& date, const FTime& time) : Text(text), Date(date), Time(time) {}

  CString Text;
  FDate Date;
  FTime Time;
};

class FClockStamp {
 public:
  FClockStamp();
  const CString& GetText() const { return Text; }
  FTime GetTime() const { return Time; }

 private:
  CString Text;
  FTime Time;
};
