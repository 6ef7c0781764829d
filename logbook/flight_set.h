#pragma once
// FFlightSet: totals of logbook records: flights, minutes and km, summed in 64 bits.
#include "foundation/object.h"
#include "foundation/time_of_day.h"

class FLogbookEntry;

class FFlightSet : public FObject {
 public:
  LONGLONG FlightCount = 0;
  LONGLONG Duration = 0;
  double Distance = 0.0;

  // A type summary's 32-bit count and minutes beyond these (or below 0) are damaged data:
  // 99,999 hours is the most the totals show. A summary's totals are held at these.
  static constexpr LONG kMostSummaryFlights = 999999;
  static constexpr LONG kMostSummaryMinutes = 99999 * 60 + 59;
  // The most km a record holds: the metres the distance column shows (eleven digits).
  static constexpr double kMostDistance = 99999999.999;
  // The record flags a record can carry.
  static constexpr LONG kKnownFlags = 3;
  // FALSE for a record that no entry or summary can hold: unknown flags, a distance that is not
  // a number between 0 and kMostDistance, a summary's count or minutes beyond the limits above.
  static BOOL IsPlausibleRecord(const BYTE* record);
  static BOOL IsPlausibleDistance(double km);

  void Clear();
  void AddSet(const FFlightSet& set);
  // Nothing for none.
  void AddEntry(const FLogbookEntry* entry);
  // The 142 stored bytes: a type summary's 32-bit count and minutes, an entry's 16-bit ones;
  // nothing for none, nor for a damaged record (its load reported it).
  void AddRecord(const BYTE* record);
  // The duration as a time value (minutes × 60 seconds), picture "99999:90:00"; a total past
  // the time value's range gives its largest.
  FTime GetTime() const;
  // The flight count as a 32-bit number, held at its largest.
  LONG GetFlightCount32() const;
};
