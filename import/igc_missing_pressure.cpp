/*
 * Chooses the altitude stored for fixes whose pressure altitude is 0. Their GPS altitude stands in
 * until a non-zero pressure turns up, which has that run's altitudes zeroed again. If none has
 * turned up by the closing call, GPS altitudes that vary are kept, the flight's flags are switched
 * to them and a warning is given.
 */
#include "flight/flight.h"
#include "import/igc_body_records.h"
#include "import/igc_import.h"
#include "import/string_ids.h"

LONG FIgcImport::AltitudeWhilePressureIsZero(const FIgcFix& record) {
  if (record.GetPressureAltitude() != 0) {
    ZeroTheRunsAltitudes();
    pressureSeen_ = true;
    return record.GetPressureAltitude();
  }
  const LONG gps = record.GetGpsAltitude();
  if (!zeroPressure_.started) {
    zeroPressure_ = {true, flight_->CountRecords(), gps, false, record.GetItem()};
  } else if (gps != zeroPressure_.firstGpsAltitude) {
    zeroPressure_.gpsVaries = true;
  }
  return gps;
}

void FIgcImport::ZeroTheRunsAltitudes() {
  // GPS altitudes that were all 0 are stored as the pressure altitudes would have been.
  if (zeroPressure_.started && flight_ && (zeroPressure_.gpsVaries || zeroPressure_.firstGpsAltitude != 0))
    flight_->ZeroAltitudesAfter(zeroPressure_.from);
  zeroPressure_ = {};
}

void FIgcImport::UseGpsWhenPressureIsMissing() {
  if (pressureSeen_ || !zeroPressure_.started || !flight_) return;
  // A GPS altitude that never changed does not count as a recorded height, so the run goes to 0.
  if (!zeroPressure_.gpsVaries) {
    ZeroTheRunsAltitudes();
    return;
  }
  flight_->SetFlightFlags((flight_->GetFlightFlags() & ~kFlightPressureAltitudes) | kFlightGpsAltitudes);
  ReportWarning(zeroPressure_.firstLine, kIdsNoPressureAltitude, kRecordOk);
  zeroPressure_ = {};
}
