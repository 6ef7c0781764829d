/*
 * Keeps a flight's fixed header as a byte image and moves it whole between memory and a blocked
 * file. The constructor fills the image from the flight; WriteHeader puts it into a new file,
 * while ReadHeader replaces it with the stored one. Both record where the header lies, which
 * RewriteHeader needs to update it in place.
 */
#include "flight/flight_file.h"

#include <cstring>

#include "flight/flight.h"
#include "foundation/little_endian.h"

namespace {

void PutLong(BYTE* at, DWORD value) { PutLe32(at, value); }

}  // namespace

FFlightFile::FFlightFile(CFlight* flight) : FBlockedFile(flight), flight_(flight) {
  // A link of -1 points to no block; kTaskLink + 8 is 26, the link of the slot starting at 22.
  SetLongAt(kTextLink, -1);
  // The three block-header slots {0, 0, -1}.
  for (int slot : {kSummaryLink, kTaskLink, kTaskLink + 8}) SetLongAt(slot, -1);
  StoreFromFlight(TRUE);
}

void FFlightFile::StoreFromFlight(BOOL all) {
  if (!flight_) return;
  if (all) {
    image_[kDatum] = static_cast<BYTE>(flight_->GetGpsDatum());
    image_[kDatum + 1] = static_cast<BYTE>(flight_->GetGpsDatum() >> 8);
    flight_->GetDate().CopyDigitsTo(reinterpret_cast<char*>(image_ + kDate));
  }
  image_[kProjection] = static_cast<BYTE>(flight_->GetProjectionId());
  image_[kProjection + 1] = static_cast<BYTE>(flight_->GetProjectionId() >> 8);
  SetLongAt(kFlags, static_cast<LONG>(flight_->GetFlightFlags()));
  SetLongAt(kTimeShift, flight_->GetTimeShift());
  const double offset = flight_->GetAltitudeOffset();
  std::memcpy(image_ + kAltitudeOffset, &offset, sizeof offset);
}

WORD FFlightFile::GetWordAt(int offset) const { return static_cast<WORD>(image_[offset] | image_[offset + 1] << 8); }

LONG FFlightFile::GetLongAt(int offset) const {
  DWORD value = 0;
  // The unsigned cast keeps the top byte's shift by 24 well defined: bytes C4 FF FF FF give -60.
  for (int i = 0; i < 4; ++i) value |= static_cast<DWORD>(image_[offset + i]) << (8 * i);
  return static_cast<LONG>(value);
}

void FFlightFile::SetLongAt(int offset, LONG value) { PutLong(image_ + offset, static_cast<DWORD>(value)); }

double FFlightFile::GetAltitudeOffset() const {
  double offset;
  std::memcpy(&offset, image_ + kAltitudeOffset, sizeof offset);
  return offset;
}

CString FFlightFile::GetDateDigits() const { return CString(reinterpret_cast<const char*>(image_ + kDate), 8); }

BOOL FFlightFile::WriteHeader() {
  if (!CreateWithHeader()) return 0;
  const LONGLONG at = GetPosition();
  if (at < 0) return 0;
  flightHeaderPosition_ = static_cast<LONG>(at);
  if (!Write(image_, kFlightHeaderLength)) return 0;
  return WriteAnchors();
}

BOOL FFlightFile::ReadHeader(BOOL forUpdate) {
  if (!OpenWithHeader(forUpdate)) return 0;
  const LONG at = GetHeaderPosition() + kHeaderLength;
  // A local buffer, so that a failed read leaves the image and the recorded position unchanged.
  BYTE bytes[kFlightHeaderLength];
  if (!ReadAt(at, bytes, kFlightHeaderLength) || !ReadAnchors()) {
    if (IsOpen()) Close();
    return 0;
  }
  std::memcpy(image_, bytes, sizeof bytes);
  flightHeaderPosition_ = at;
  return 1;
}

BOOL FFlightFile::RewriteHeader() {
  if (flightHeaderPosition_ == -1) return 0;
  // FALSE leaves datum, date and links as the image holds them, since all 62 bytes are written
  // back.
  StoreFromFlight(FALSE);
  return WriteAt(flightHeaderPosition_, image_, kFlightHeaderLength);
}
