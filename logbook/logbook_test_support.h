#pragma once
// A logbook record for tests, of the fields that the glider lists read: its date (the key),
// record flags, glider type and glider number.
#include <cstring>
#include <memory>

#include "logbook/logbook.h"

class GliderRecord : public FRecord {
 public:
  static constexpr LONG kSummary = 2;

  GliderRecord(const char* date, const char* type, const char* number, LONG flags) : date_(date) {
    std::memcpy(bytes_ + 12, &flags, sizeof flags);
    std::memcpy(bytes_ + 28, date, 8);
    std::strncpy(reinterpret_cast<char*>(bytes_ + 36), type, 24);
    std::strncpy(reinterpret_cast<char*>(bytes_ + 60), number, 6);
  }
  BOOL StoreFixed(BYTE* address) override {
    std::memcpy(address, bytes_, sizeof bytes_);
    return 1;
  }
  CString GetKey() const override { return date_; }

 private:
  BYTE bytes_[FLogbook::kRecordLength] = {};
  CString date_;
};

#include "logbook/logbook_entry.h"

// A logbook entry of the date, glider type, flights, minutes and km.
inline std::unique_ptr<FLogbookEntry> MakeEntry(const char* date, const char* type, LONG flights = 1, LONG minutes = 60,
                                                double km = 0.0) {
  auto entry = std::make_unique<FLogbookEntry>(0);
  entry->SetDateDigits(date);
  entry->SetGliderType(type);
  entry->SetFlightCount(flights);
  entry->SetDuration(minutes);
  entry->SetDistance(km);
  return entry;
}
