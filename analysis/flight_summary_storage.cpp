// The summary's 72-byte block in the flight file, little-endian.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "analysis/flight_summary.h"
#include "flight/flight_facts.h"
#include "foundation/file.h"
#include "foundation/reporting.h"
#include "messages/trace_format.h"

namespace {

// Lowest byte first, so 258 is stored as 2, 1, 0, 0. Shifting the unsigned copy gives −1 as four
// bytes of 255.
void PutSummaryLong(BYTE* at, LONG value) {
  const DWORD bits = static_cast<DWORD>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(bits >> (8 * i));
}

void PutSummaryWord(BYTE* at, WORD value) {
  at[0] = static_cast<BYTE>(value);
  at[1] = static_cast<BYTE>(value >> 8);
}

// Copies the bit pattern into an integer, so the value is kept exactly and the byte order does not
// depend on the machine.
void PutSummaryDouble(BYTE* at, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) at[i] = static_cast<BYTE>(bits >> (8 * i));
}

LONG TakeSummaryLong(const BYTE* at) {
  DWORD bits = 0;
  // Widened before the shift: a high byte of 128 or more moved up by 24 would not fit a signed
  // int.
  for (int i = 0; i < 4; ++i) bits |= static_cast<DWORD>(at[i]) << (8 * i);
  return static_cast<LONG>(bits);
}

WORD TakeSummaryWord(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }

double TakeSummaryDouble(const BYTE* at) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(at[i]) << (8 * i);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

// The fields fill the 72 bytes without gaps: 8 bytes of words and a long, six doubles from 8 and
// four longs from 56. LoadBlock uses the same offsets, and ReadBlock reads 0, 56, 64 and 68
// directly, so a change here must be made in all three.
void FFlightSummary::StoreBlock(BYTE* bytes) const {
  PutSummaryWord(bytes, blockType_);
  PutSummaryWord(bytes + 2, blockSecond_);
  PutSummaryLong(bytes + 4, performanceBlockPosition_);
  PutSummaryDouble(bytes + 8, boundsEast_);
  PutSummaryDouble(bytes + 16, boundsWest_);
  PutSummaryDouble(bytes + 24, boundsNorth_);
  PutSummaryDouble(bytes + 32, boundsSouth_);
  PutSummaryDouble(bytes + 40, lowestAltitude_);
  PutSummaryDouble(bytes + 48, highestAltitude_);
  PutSummaryLong(bytes + 56, cutOffFix_);
  PutSummaryLong(bytes + 60, reserved_);
  PutSummaryLong(bytes + 64, takeOffFix_);
  PutSummaryLong(bytes + 68, landingFix_);
}

// Takes the values unchecked; ReadBlock tests the bytes before calling it.
void FFlightSummary::LoadBlock(const BYTE* bytes) {
  blockType_ = TakeSummaryWord(bytes);
  blockSecond_ = TakeSummaryWord(bytes + 2);
  performanceBlockPosition_ = TakeSummaryLong(bytes + 4);
  boundsEast_ = TakeSummaryDouble(bytes + 8);
  boundsWest_ = TakeSummaryDouble(bytes + 16);
  boundsNorth_ = TakeSummaryDouble(bytes + 24);
  boundsSouth_ = TakeSummaryDouble(bytes + 32);
  lowestAltitude_ = TakeSummaryDouble(bytes + 40);
  highestAltitude_ = TakeSummaryDouble(bytes + 48);
  cutOffFix_ = TakeSummaryLong(bytes + 56);
  reserved_ = TakeSummaryLong(bytes + 60);
  takeOffFix_ = TakeSummaryLong(bytes + 64);
  landingFix_ = TakeSummaryLong(bytes + 68);
}

BOOL FFlightSummary::WriteBlock(FFile* file, LONG slotPosition, LONG performanceBlockPosition) {
  if (!file || slotPosition == -1) return 0;
  // Set before StoreBlock so that the block carries it. It stays set if a later step fails.
  performanceBlockPosition_ = performanceBlockPosition;
  BYTE slot[4];
  if (!file->ReadAt(slotPosition, slot, sizeof slot)) return 0;
  LONG blockPosition = TakeSummaryLong(slot);
  // A slot of −1 means no block yet, so one is appended. Otherwise the old block is overwritten in
  // place and the file does not grow.
  if (blockPosition == -1) {
    const LONGLONG end = file->SeekToEnd();
    if (end < 0) return 0;
    blockPosition = static_cast<LONG>(end);
  }
  BYTE bytes[kBlockLength];
  StoreBlock(bytes);
  // The block goes first: if writing it fails, the slot is not touched and never points to a block
  // that was not written. In an 8-byte file with an empty slot, the block lands at 8 and the slot
  // then holds 8.
  return file->WriteAt(blockPosition, bytes, kBlockLength) && file->WriteInt32At(slotPosition, blockPosition);
}

BOOL FFlightSummary::ReadBlock(FFile* file, LONG blockPosition) {
  if (!file || blockPosition == -1) return 0;
  BYTE bytes[kBlockLength];
  if (!file->ReadAt(blockPosition, bytes, kBlockLength)) return 0;
  // The fixes are loaded before the analyses: a range that is not a range of them would send
  // every later analysis past the flight's end.
  const LONG count = CountFlightFixes(flight_);
  // Read from the raw bytes, so a refused block leaves the summary's fields as they were.
  const LONG takeOff = TakeSummaryLong(bytes + 64);
  const LONG landing = TakeSummaryLong(bytes + 68);
  const LONG cutOff = TakeSummaryLong(bytes + 56);
  // Without a flight there is nothing to compare with and the range passes. The upper limit is at
  // least 1, so that an empty flight's default range of 1 to 1 can be read back. With 3 fixes, a
  // landing at 4 is refused, while a cut-off of 0 means none and passes.
  const bool inRange = !flight_ || (takeOff >= 1 && takeOff <= landing && landing <= std::max<LONG>(count, 1) &&
                                    cutOff >= 0 && cutOff <= count);
  if (TakeSummaryWord(bytes) != kBlockType || !inRange) {
    ReportCorrupt("FliSumAns:RdBlk:E001", file->GetPath() + " " + StrFromInt(blockPosition), nullptr);
    return 0;
  }
  LoadBlock(bytes);
  return 1;
}
