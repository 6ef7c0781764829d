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
  if (zeroPressureFixes_.empty()) firstZeroPressureLine_ = record.GetItem();
  // The time as read: the flight adds its own day steps again when the fixes are added anew.
  zeroPressureFixes_.push_back(
      {fix.GetPosition(), record.GetGpsAltitude(), record.GetTime(), static_cast<int>(record.GetEngineNoise())});
}

void FIgcImport::UseGpsWhenPressureIsMissing() {
  if (pressureSeen_ || zeroPressureFixes_.empty() || !flight_) return;
  bool varies = false;
  for (const ZeroPressureFix& fix : zeroPressureFixes_) varies = varies || fix.gpsAltitude != zeroPressureFixes_[0].gpsAltitude;
  if (!varies) return;
  flight_->RemoveAllFixes();
  flight_->SetFlightFlags((flight_->GetFlightFlags() & ~kFlightPressureAltitudes) | kFlightGpsAltitudes);
  for (const ZeroPressureFix& fix : zeroPressureFixes_) {
    flight_->AddFix(std::make_unique<FFlightFix>(flight_, fix.position, static_cast<double>(fix.gpsAltitude), fix.time),
                    fix.noise);
  }
  std::vector<ZeroPressureFix>().swap(zeroPressureFixes_);
  ReportWarning(firstZeroPressureLine_, kIdsNoPressureAltitude, kRecordOk);
}
