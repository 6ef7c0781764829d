/*
 * Converts fixes between their in-memory form and the 24-byte records of a flight, and answers the
 * fix browser's columns and the trace. Reading from a cursor or a raw record ends in ReadRecord,
 * while writing goes through GetFixFields, which rounds and clamps. The altitude is held without
 * the flight's offset, which is added on request. The flight is only pointed to, so it must
 * outlive the calls that use it.
 */
#include "flight/flight_fix.h"

#include "flight/fix_cursor.h"
#include "flight/fix_record.h"
#include "flight/flight.h"
#include "messages/run_log.h"
#include "messages/trace.h"

namespace {

// Far below the int16 range of a record, so GetFixFields clamps an unread altitude to -32768.
constexpr double kUnreadFixAltitude = -2147483648.0;
constexpr char kAltitudePicture[] = "99999999990.0999999999999999";

}  // namespace

FFlightFix::FFlightFix(const FFixCursor& cursor) : FRecord(cursor.GetRecordNumber()) {
  // Flight and altitude are set before the record is tested, so a cursor without one still gives a
  // fix that knows its flight.
  flight_ = cursor.GetFlight();
  altitude_ = kUnreadFixAltitude;
  if (const BYTE* record = cursor.GetRecord(); record && !cursor.IsUnpositioned()) ReadRecord(record);
}

FFlightFix::FFlightFix(const FFlightFix* other) : altitude_(kUnreadFixAltitude) {
  if (other) *this = *other;
}

FFlightFix::FFlightFix(CFlight* flight, const BYTE* record) : flight_(flight) {
  if (record) ReadRecord(record);
}

FFlightFix::FFlightFix(CFlight* flight, const FGeoPoint& position, double altitude, const FTime& time)
    : flight_(flight), position_(position), altitude_(altitude), time_(time) {}

FFlightFix::FFlightFix(CFlight* flight, double latitude, double longitude, double altitude, LONG seconds)
    : flight_(flight), position_(latitude, longitude), altitude_(altitude), time_(seconds, 0, CString(), CString()) {}

// The copy constructor is defaulted but this list is written by hand, so a new field must be added
// here too.
FFlightFix& FFlightFix::operator=(const FFlightFix& other) {
  if (this != &other) {
    FRecord::operator=(other);
    flight_ = other.flight_;
    position_ = other.position_;
    gridPoint_ = other.gridPoint_;
    altitude_ = other.altitude_;
    time_ = other.time_;
  }
  return *this;
}

// Leaves the flight and the record number alone; the constructors set those.
void FFlightFix::ReadRecord(const BYTE* record) {
  position_ = FixRecordGeoPoint(record);
  gridPoint_ = FixRecordGridPoint(record);
  time_ = FTime::FromSeconds(FixRecordLong(record, kFixTime));
  altitude_ = FixRecordAltitude(record);
}

double FFlightFix::GetAltitude(int flags) const {
  double altitude = altitude_;
  // The offset is in metres and must be added before the conversion: 1234 with offset -34 gives
  // 1200, then 3936.96 feet. Without a flight the offset flag has no effect.
  if ((flags & kAltitudeWithOffset) && flight_) altitude += flight_->GetAltitudeOffset();
  if (flags & kAltitudeInFeet) altitude *= kFeetPerMetre;
  return altitude;
}

BOOL FFlightFix::IsSameFix(const FFlightFix& other) const {
  return flight_ == other.flight_ && GetRecordNumber() == other.GetRecordNumber();
}

BYTE* FFlightFix::WriteRecord(BYTE* buffer) const {
  if (!buffer) return nullptr;
  WriteFixRecord(buffer, GetFixFields());
  // The returned address lets a caller write records one after another; StoreFixed takes null as
  // failure.
  return buffer + kFixRecordLength;
}

CString FFlightFix::Describe() const {
  return (flight_ ? flight_->GetFileName() : CString()) + " " + FRecord::Describe();
}

CString FFlightFix::Dump(const CString& detail) {
  CString line = Describe() + " " + time_.GetString(CString()) + " " + position_.Format() + " " +
                 StrDescribeDecPoint(gridPoint_);
  CString altitude;
  // The trace shows the altitude as held, without the flight's offset.
  altitude.Format(" %.1f", altitude_);
  if (FRunLog* runLog = GetRunLog())
    if (FTrace* trace = runLog->GetTrace()) trace->Write(line + altitude, 0);
  return detail;
}

FDecimal* FFlightFix::GetDecimal(int columnCode) const {
  // The caller owns the new object.
  if (columnCode == kFixColumnAltitude)
    return new FDecimal(GetAltitude(kAltitudeWithOffset), 0, CString(), kAltitudePicture);
  return FRecord::GetDecimal(columnCode);
}

FTime FFlightFix::GetTime(int columnCode) const {
  return columnCode == kFixColumnTime ? time_ : FTime();
}

CString FFlightFix::GetString(int columnCode) const {
  return columnCode == kFixColumnPosition ? position_.Format() : CString();
}
