#include <memory>

#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "import/igc_body_records.h"
#include "import/igc_import.h"
#include "import/string_ids.h"

void FIgcImport::KeepWhilePressureIsZero(const FIgcFix& record, const FFlightFix& fix) {
  if (record.GetPressureAltitude() != 0) {
    pressureSeen_ = true;
    std::vector<ZeroPressureFix>().swap(zeroPressureFixes_);
    return;
  }
  if (zeroPressureFixes_.empty()) {
    firstZeroPressureLine_ = record.GetItem();
    // The rest of the file's fixes, as estimated from its length: the list is not moved as it grows.
    zeroPressureFixes_.reserve(static_cast<size_t>(reservedFixes_ > 0 ? reservedFixes_ : 0));
  }
  // The time as read: the flight adds its own day steps again when the fixes are added anew.
  const FGeoPoint& position = fix.GetPosition();
  const FTime& time = record.GetTime();
  zeroPressureFixes_.push_back({position.GetLatitude(), position.GetLongitude(), record.GetGpsAltitude(),
                                time.GetSeconds(), time.IsDefined() != 0, static_cast<int>(record.GetEngineNoise())});
}

void FIgcImport::UseGpsWhenPressureIsMissing() {
  if (pressureSeen_ || zeroPressureFixes_.empty() || !flight_) return;
  bool varies = false;
  for (const ZeroPressureFix& fix : zeroPressureFixes_) varies = varies || fix.gpsAltitude != zeroPressureFixes_[0].gpsAltitude;
  if (!varies) return;
  flight_->RemoveAllFixes();
  flight_->SetFlightFlags((flight_->GetFlightFlags() & ~kFlightPressureAltitudes) | kFlightGpsAltitudes);
  // On the stack, as the first reading makes its fixes: no allocation per fix.
  BOOL stored = 0;
  for (const ZeroPressureFix& held : zeroPressureFixes_) {
    FFlightFix fix(flight_, FGeoPoint(held.latitude, held.longitude), static_cast<double>(held.gpsAltitude),
                   held.timeDefined ? FTime::FromSeconds(held.seconds) : FTime());
    flight_->AppendFix(fix, held.noise, stored);
  }
  std::vector<ZeroPressureFix>().swap(zeroPressureFixes_);
  ReportWarning(firstZeroPressureLine_, kIdsNoPressureAltitude, kRecordOk);
}
