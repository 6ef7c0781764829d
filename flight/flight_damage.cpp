// CFlight's fixes read from a damaged flight file: those written whole are kept, the rest
// dropped, so that a file cut short or zero-filled is never shown as a whole flight.
#include <algorithm>
#include <cstring>
#include <vector>

#include "flight/fix_record.h"
#include "flight/flight.h"
#include "flight/flight_file.h"

namespace {

// The bytes a fix stores its values in; the two after them are padding.
constexpr int kFixValueLength = kFixAltitude + 2;

// Every fix has a time or a position: a record of zeros was never written.
bool IsZeroRecord(const BYTE* record) {
  return std::all_of(record, record + kFixValueLength, [](BYTE b) { return b == 0; });
}

}  // namespace

LONG CFlight::ReadIntactFixes(FFlightFile* file, BOOL& chainWhole) {
  chainWhole = ReadBlocks(file);
  LONG damagedAt = chainWhole ? -1 : KeepRecordsOfCutBlock(file);
  const LONG zeros = DropZeroFilledFixes();
  if (zeros != -1 && (damagedAt == -1 || zeros < damagedAt)) damagedAt = zeros;
  return damagedAt;
}

LONG CFlight::KeepRecordsOfCutBlock(FFlightFile* file) {
  const LONGLONG length = file->GetLength();
  FRecordBlockHeader link;
  if (const FRecordBlock* last = GetLastBlock()) {
    link.LoadLinkFrom(last->GetBytes());
  } else {
    BYTE bytes[FRecordBlockHeader::kLinkLength];
    if (!file->ReadAt(file->GetChainHeadPosition(), bytes, sizeof bytes)) return static_cast<LONG>(length);
    link.LoadLinkFrom(bytes);
  }
  const LONG position = link.GetPosition();
  const LONG blockLength = FRecordBlockHeader::kStoredLength + GetSlots() * GetRecordLength();
  const bool inFile = position >= file->GetHeaderPosition() + FBlockedFile::kHeaderLength && position < length;
  if (!inFile) return static_cast<LONG>(length);
  // Only a block the file ends inside has records to keep: any other was refused for what it holds.
  const LONGLONG present = length - position;
  if (link.GetLength() != blockLength || present >= blockLength || present < FRecordBlockHeader::kStoredLength)
    return position;
  std::vector<BYTE> bytes(static_cast<size_t>(present));
  if (!file->ReadAt(position, bytes.data(), static_cast<int>(present))) return position;
  const SHORT stored = FRecordBlockHeader(bytes.data()).GetCount();
  const LONG whole = (present - FRecordBlockHeader::kStoredLength) / GetRecordLength();
  const LONG kept = stored < 0 || stored > GetSlots() ? 0 : std::min<LONG>(stored, whole);
  for (LONG i = 0; i < kept; ++i) {
    FRecordBlock* block = AppendRecordSlot();
    if (!block) break;
    std::memcpy(block->GetLastRecord(), bytes.data() + FRecordBlockHeader::kStoredLength + i * GetRecordLength(),
                static_cast<size_t>(GetRecordLength()));
  }
  return position;
}

LONG CFlight::DropZeroFilledFixes() {
  LONG number = 0;
  LONG times[2] = {0, 0};  // the two fixes before, the nearer first
  for (int b = 0; b < GetBlockCount(); ++b) {
    const FRecordBlock* block = GetBlockAt(b);
    for (int i = 0; i < block->GetCount(); ++i) {
      const BYTE* record = block->AddressRecord(i);
      if (!IsZeroRecord(record)) {
        times[1] = times[0];
        times[0] = FixRecordLong(record, kFixTime);
        ++number;
        continue;
      }
      // The zeros may have begun inside the fix before: its time then reads 0 or less than its
      // predecessor's, as stored times only grow.
      const bool partly = number > 0 && (times[0] == 0 || (number > 1 && times[0] < times[1]));
      const LONG position = block->GetPosition();  // the block may go with the fixes
      KeepFirstFixes(partly ? number - 1 : number);
      return position;
    }
  }
  return -1;
}

void CFlight::KeepFirstFixes(LONG count) {
  while (GetBlockCount() > 0 && CountRecords() > count) {
    FRecordBlock* last = GetLastBlock();
    if (last->GetCount() == 0 || CountRecords() - last->GetCount() >= count) {
      DeleteBlockAt(GetBlockCount() - 1);
      continue;
    }
    last->RemoveRecordAt(last->GetLastRecord());
  }
  GetCursor()->RefreshCount();
}
