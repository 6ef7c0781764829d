/*
 * Keeps the fixed part of a record as raw bytes and converts each field to or from little-endian
 * words as it is set or read. A writer constructs the record with its type and length, sets the
 * fields and calls Write. A reader calls Read first, because TakeBody relies on the byte count and
 * length field it leaves behind.
 */
#include "shapes/command_record.h"

#include <cstring>

#include "foundation/block_buffer.h"
#include "foundation/little_endian.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

void RoundToInts(const FDecPoint& point, BYTE* target) {
  PutLe32(target, static_cast<DWORD>(RoundToNearestInt(point.GetX())));
  PutLe32(target + 4, static_cast<DWORD>(RoundToNearestInt(point.GetY())));
}

FCommandRecord::FCommandRecord(int fixedLength, LONG type, LONG recordLength) : fixed_(fixedLength) {
  SetInt(0, type);
  SetInt(4, recordLength);
}

void FCommandRecord::SetInt(int offset, LONG value) { PutLe32(bytes_ + offset, static_cast<DWORD>(value)); }

void FCommandRecord::SetPoint(int offset, const FDecPoint& point) { RoundToInts(point, bytes_ + offset); }

// The bit pattern goes out low word first and takes eight bytes: 1.0 is 0x3FF0000000000000 and is
// stored as 00 00 00 00 00 00 F0 3F.
void FCommandRecord::SetDouble(int offset, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  PutLe32(bytes_ + offset, static_cast<DWORD>(bits));
  PutLe32(bytes_ + offset + 4, static_cast<DWORD>(bits >> 32));
}

LONG FCommandRecord::GetInt(int offset) const { return static_cast<LONG>(GetLe32(bytes_ + offset)); }

FGridPoint FCommandRecord::GetPoint(int offset) const { return FGridPoint(GetInt(offset), GetInt(offset + 4)); }

double FCommandRecord::GetDouble(int offset) const {
  // The high word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  const std::uint64_t bits = GetLe32(bytes_ + offset) | std::uint64_t{GetLe32(bytes_ + offset + 4)} << 32;
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

int FCommandRecord::Write(FBuffer* buffer) const { return buffer && buffer->WriteBytes(bytes_, fixed_) ? 1 : 0; }

BOOL FCommandRecord::Read(FBuffer* buffer, const char* site, BOOL wholeRecord) {
  // Counted before anything is consumed, because IsCut and TakeBody compare it with a length that
  // includes the fixed part.
  remaining_ = buffer ? buffer->GetRemaining() : 0;
  if (remaining_ < fixed_) {
    ReportCorruptIn(buffer, site, CString());
    return FALSE;
  }
  // Copied once, before the length is checked; passed over once it is.
  std::memcpy(bytes_, buffer->GetCurrent(), static_cast<std::size_t>(fixed_));
  const LONG length = GetLength();
  if (length < fixed_ || (wholeRecord && length > remaining_)) {
    ReportCorruptIn(buffer, site, StrJoin(StrTraceInt(GetType()), StrTraceInt(length), DescribeBuffer(buffer)));
    return FALSE;
  }
  buffer->Advance(fixed_);
  if (wholeRecord) buffer->Advance(length - fixed_);
  return TRUE;
}

void FCommandRecord::TakeBody(FBuffer* buffer, FBuffer& body) const {
  // Both ends count from the record's start: fixed 16, length 40 and 30 bytes left give an end of
  // 30 and a body of 14. After a successful Read neither is below the fixed part, so the size is
  // not negative.
  const int end = GetLength() < remaining_ ? GetLength() : remaining_;
  const int size = end - fixed_;
  body.SetFile(buffer->GetFile());
  body.View(buffer->GetCurrent(), size);
  buffer->Advance(size);
}
