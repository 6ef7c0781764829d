#pragma once
// FFlightSet: totals of logbook records: flights, minutes and km.
#include "foundation/object.h"
#include "foundation/time_of_day.h"

class FLogbookEntry;

class FFlightSet : public FObject {
 public:
  LONG FlightCount = 0;
  LONG Duration = 0;
  double Distance = 0.0;

  void Clear();
  void AddSet(const FFlightSet& set);
  // Nothing for none.
  void AddEntry(const FLogbookEntry* entry);
  // The 142 stored bytes: a type summary's 32-bit count and minutes, an entry's 16-bit ones;
  // nothing for none.
  void AddRecord(const BYTE* record);
  // The duration as a time value (minutes × 60 seconds), picture "99999:90:00".
  FTime GetTime() const;
};
