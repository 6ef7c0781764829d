/*
 * Adds up flights, minutes and kilometres from entries or from raw stored records. Both ways pass
 * the same plausibility test before anything is added, so a damaged record changes none of the
 * three totals. A summary's count and minutes are read as 32-bit numbers from the start of the
 * record, an entry's as 16-bit ones from byte 24 on. The sums are narrowed to 32 bits only when
 * they are read through GetTime or GetFlightCount32.
 */
#include "logbook/flight_set.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "logbook/logbook_entry.h"

void FFlightSet::Clear() {
  FlightCount = 0;
  Duration = 0;
  Distance = 0.0;
}

void FFlightSet::AddSet(const FFlightSet& set) {
  FlightCount += set.FlightCount;
  Duration += set.Duration;
  Distance += set.Distance;
}

void FFlightSet::AddEntry(const FLogbookEntry* entry) {
  if (!entry || !IsPlausibleRecord(entry->GetBytes())) return;
  FlightCount += entry->GetFlightCount();
  Duration += entry->GetDuration();
  Distance += entry->GetDistance();
}

namespace {

// The fields are copied out because a byte pointer promises no alignment for a direct read.
BOOL IsSummaryRecord(const BYTE* record) {
  LONG flags;
  std::memcpy(&flags, record + 12, sizeof flags);
  return (flags & FLogbookEntry::kSummary) != 0;
}

void SummaryValues(const BYTE* record, LONG& count, LONG& minutes) {
  std::memcpy(&count, record, sizeof count);
  std::memcpy(&minutes, record + 4, sizeof minutes);
}

}  // namespace

BOOL FFlightSet::IsPlausibleDistance(double km) { return std::isfinite(km) && km >= 0 && km <= kMostDistance; }

// No record counts as plausible, so a caller that goes on to read the bytes must test for null
// itself, as AddRecord does.
BOOL FFlightSet::IsPlausibleRecord(const BYTE* record) {
  if (!record) return TRUE;
  LONG flags;
  std::memcpy(&flags, record + 12, sizeof flags);
  double km;
  std::memcpy(&km, record + 16, sizeof km);
  if ((flags & ~kKnownFlags) != 0 || !IsPlausibleDistance(km)) return FALSE;
  // An entry's 16-bit count and minutes cannot pass 65,535, so only a summary's need the limits
  // below.
  if (!IsSummaryRecord(record)) return TRUE;
  LONG count;
  LONG minutes;
  SummaryValues(record, count, minutes);
  return count >= 0 && count <= kMostSummaryFlights && minutes >= 0 && minutes <= kMostSummaryMinutes;
}

void FFlightSet::AddRecord(const BYTE* record) {
  if (!record || !IsPlausibleRecord(record)) return;
  if (IsSummaryRecord(record)) {
    LONG count;
    LONG minutes;
    SummaryValues(record, count, minutes);
    FlightCount += count;
    Duration += minutes;
  } else {
    // The low byte comes first: bytes 44 and 1 give 44 + 256 = 300.
    FlightCount += record[24] | (record[25] << 8);
    Duration += record[26] | (record[27] << 8);
  }
  double km;
  std::memcpy(&km, record + 16, sizeof km);
  Distance += km;
}

FTime FFlightSet::GetTime() const {
  // The product is formed in 64 bits and then held in range: 90 minutes give 5,400 seconds, and
  // anything over 35,791,394 minutes gives the largest LONG.
  const LONGLONG seconds = std::clamp<LONGLONG>(Duration * 60, 0, std::numeric_limits<LONG>::max());
  return FTime(static_cast<LONG>(seconds), 0, CString(), "99999:90:00");
}

LONG FFlightSet::GetFlightCount32() const {
  return static_cast<LONG>(std::clamp<LONGLONG>(FlightCount, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}
