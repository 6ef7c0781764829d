#include "logbook/flight_set.h"

#include <cstring>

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
  if (!entry) return;
  FlightCount += entry->GetFlightCount();
  Duration += entry->GetDuration();
  Distance += entry->GetDistance();
}

void FFlightSet::AddRecord(const BYTE* record) {
  if (!record) return;
  LONG flags;
  std::memcpy(&flags, record + 12, sizeof flags);
  if (flags & FLogbookEntry::kSummary) {
    LONG count;
    LONG minutes;
    std::memcpy(&count, record, sizeof count);
    std::memcpy(&minutes, record + 4, sizeof minutes);
    FlightCount += count;
    Duration += minutes;
  } else {
    FlightCount += record[24] | (record[25] << 8);
    Duration += record[26] | (record[27] << 8);
  }
  double km;
  std::memcpy(&km, record + 16, sizeof km);
  Distance += km;
}

FTime FFlightSet::GetTime() const { return FTime(Duration * 60, 0, CString(), "99999:90:00"); }
