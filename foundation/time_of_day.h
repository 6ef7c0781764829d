#pragma once
// FTime: a time of day in seconds after midnight, or a duration, which formats itself by the
// time picture "99999:90:00" (hours only when not zero, then minutes and seconds: 125 s is
// "2:05", 3725 s "1:02:05"). A default FTime is undefined.
//
// FTimeStamp: the moment of its construction, by the settable clock (D11), as the text
// "%H:%M:%S %d/%m/%Y" and as a time of day. FTimeOfDayStamp: the same with "%H:%M:%S".
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FTime {
 public:
  FTime() = default;
  static FTime FromSeconds(LONG seconds);

  bool IsDefined() const { return State >= 0; }
  LONG GetSeconds() const { return Seconds; }
  // This minus earlier, plus 86400 when negative (a time after midnight is after one before
  // it); 0 when either is undefined.
  int SecondsAfter(const FTime& earlier) const;
  // By the picture "99999:90:00"; "--:--:--" when undefined.
  CString GetString() const;

 private:
  int State = -2;
  LONG Seconds = static_cast<LONG>(0x80000000u);
};

class FTimeStamp {
 public:
  FTimeStamp();
  const CString& GetText() const { return Text; }
  const FTime& GetTime() const { return Time; }

 protected:
  explicit FTimeStamp(const char* format);

 private:
  CString Text;
  FTime Time;
};

class FTimeOfDayStamp : public FTimeStamp {
 public:
  FTimeOfDayStamp() : FTimeStamp("%H:%M:%S") {}
};
