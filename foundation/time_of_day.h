#pragma once
// FTime: whole seconds in a value object. Mostly a time of day (seconds after midnight, hour
// 24 allowed up to 89999); also a duration of any sign, and in stamps a clock reading (the low
// 32 bits of the seconds since 1970). A default FTime is undefined (state -2, seconds
// 0x80000000); a time whose setting failed is undefined with seconds 0. Comparisons look at
// the state only, never at the seconds.
//
// Time pictures (GetString): a separator out of ":_-/" (':' when none) and up to three digit
// pictures for hours, minutes and seconds. "99999:90:00" writes a duration compactly (125 s is
// "2:05", 3725 s "1:02:05", -125 s "-:02:05"); an hours field "24" writes a clock reading
// modulo a day ("24:00:00": 86400 s is "0:00:00"); hidden seconds and minutes round the rest
// half up ("90:00": 3630 s is "1:01"). An undefined time is "--:--:--".
#include "foundation/value.h"

// The picture of durations and of times that come without one.
extern const char kDurationPicture[];  // "99999:90:00"
constexpr LONG kTimeUndefinedSeconds = static_cast<LONG>(0x80000000u);

class FTime : public FValue {
 public:
  FTime() : FValue(kValueUndefined, CString(), CString()) {}
  FTime(LONG seconds, LONG state, const CString& text, const CString& picture)
      : FValue(state, text, picture), Seconds(seconds) {}
  // Defined, with an empty caption and the duration picture.
  static FTime FromSeconds(LONG seconds);
  // "hh:mm:ss" with colonForm (characters 0-1, 3-4, 6-7), else "hhmmss"; each pair is read as
  // a number, and a part out of range leaves the time undefined.
  static FTime FromText(const CString& text, BOOL colonForm);
  FTime(const FTime&) = default;
  FTime& operator=(const FTime&) = default;
  ~FTime() override = default;

  LONG GetSeconds() const { return Seconds; }
  // The seconds as given, the state and texts left as they are.
  void SetSeconds(LONG seconds) { Seconds = seconds; }
  // Hours up to 24, minutes and seconds up to 59, each taken unsigned: anything else leaves
  // the time undefined and, with showMessage, shows E0420 (logged first). Returns the
  // seconds; on failure 0 when the message was shown, else the hours argument.
  int SetHMS(int hours, int minutes, int seconds, BOOL showMessage);
  // No wrap over midnight; the state stays as it is.
  void AddSeconds(LONG amount);

  // False when either time is undefined.
  BOOL IsBefore(const FTime& other) const;
  BOOL IsNotAfter(const FTime& other) const;
  BOOL IsAfter(const FTime& other) const;
  BOOL IsNotBefore(const FTime& other) const;
  BOOL Equals(const FTime& other) const;
  // True when exactly one is undefined, false when both are; else whether the seconds differ.
  BOOL NotEquals(const FTime& other) const;

  // This minus earlier, plus 86400 when negative, so a time just after midnight is after one
  // just before it; 0 when either is undefined. The difference is taken modulo 2^32, so clock
  // readings stay right when their 32 bits wrap (in 2038).
  int SecondsAfter(const FTime& earlier) const;
  // SecondsAfter and the seconds, in minutes rounded half away from zero.
  int MinutesAfter(const FTime& earlier) const;
  int GetMinutes() const;
  // The seconds become the next multiple of step away from zero (an exact multiple moves on
  // only with force); returns them.
  LONG RoundToMultiple(LONG step, BOOL force);
  void TruncateToMultiple(LONG step);
  // Durations: defined, duration picture, no wrap, the states ignored.
  FTime Plus(const FTime& other) const;
  FTime Minus(const FTime& other) const;

  // By the picture, else the own picture, else the duration picture.
  CString GetString(const CString& picture) const override;
  // By "24:00:00": 13:05:09 is "13:05:09", 05:07:09 is "5:07:09".
  CString Format24Hour() const;
  // One trace line: the description, state, seconds and the 24-hour text.
  CString Dump(const CString& detail) override;

 protected:
  LONG Seconds = kTimeUndefinedSeconds;
};

// A time set from a clock text split at the separator: hours, minutes and seconds, a missing
// part 0 ("14:05" is 14:05:00, "" is 00:00:00); a part out of range leaves it undefined.
class FClockTime : public FTime {
 public:
  FClockTime(const CString& text, char separator);
};
