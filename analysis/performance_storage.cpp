// The performance's block in the flight file, little-endian: type 11, entry count, link, flags
// and the positions' 36-byte entries.
#include <memory>
#include <new>
#include <vector>

#include "analysis/performance.h"
#include "flight/fix_record.h"
#include "foundation/file.h"
#include "foundation/reporting.h"
#include "messages/trace_format.h"
#include "tasks/task.h"

namespace {

// Shifting fixes the byte order whatever the host: 0x0102 is stored as 02 01.
void PutPerformanceWord(BYTE* at, WORD value) {
  at[0] = static_cast<BYTE>(value);
  at[1] = static_cast<BYTE>(value >> 8);
}

WORD TakePerformanceWord(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }

}  // namespace

// Returns where the block starts, or -1 on failure; the remembered position and count change only
// once the write has succeeded.
LONG FPerformance::WriteBlock(FFile* file) {
  if (!file || !flight_ || positions_.empty()) return -1;
  // Empty slots get a fresh position because StoreEntry is called on every slot below; the
  // allocations are checked before the file is touched.
  for (auto& position : positions_)
    if (!position) position.reset(new (std::nothrow) CAnalysisPosition(this));
  for (const auto& position : positions_)
    if (!position) return -1;
  const int count = GetPositionCount();
  // With 4 entries stored, 3 are rewritten in place, while 5 go to the end of the file. After the
  // rewrite with 3 the stored count is 3, so a later 4 is appended too.
  LONG at = filePosition_;
  // A longer block would overwrite whatever follows the old one.
  if (at == -1 || storedCount_ < count) {
    const LONGLONG end = file->SeekToEnd();
    if (end < 0) return -1;
    at = static_cast<LONG>(end);
  }
  std::vector<BYTE> bytes(static_cast<size_t>(kPerformanceHeaderLength + kPositionEntryLength * count));
  PutPerformanceWord(bytes.data(), kPerformanceBlockType);
  PutPerformanceWord(bytes.data() + 2, static_cast<WORD>(count));
  PutFixRecordLong(bytes.data(), 4, link_);
  PutPerformanceWord(bytes.data() + 8, flags_);
  for (int i = 0; i < count; ++i)
    positions_[static_cast<size_t>(i)]->StoreEntry(bytes.data() + kPerformanceHeaderLength + kPositionEntryLength * i);
  if (!file->WriteAt(at, bytes.data(), static_cast<int>(bytes.size()))) return -1;
  filePosition_ = at;
  storedCount_ = static_cast<WORD>(count);
  return at;
}

int FPerformance::CalculateResults(FFile* file, LONG position, const FTask* task) {
  if (!file || !flight_) return 0;
  // Having no stored block counts as success and leaves the performance as it was.
  if (position == -1) return 1;
  BYTE header[kPerformanceHeaderLength];
  if (!file->ReadAt(position, header, kPerformanceHeaderLength)) return 0;
  const WORD count = TakePerformanceWord(header + 2);
  // Summed in 64 bits so that a damaged count cannot wrap past the length check: 60000 entries
  // claim 2,160,010 bytes from the position.
  const LONGLONG end = static_cast<LONGLONG>(position) + kPerformanceHeaderLength + LONGLONG{kPositionEntryLength} * count;
  if (end > file->GetLength()) {
    ReportCorrupt("TskAnlys:CalcRes:E001", file->GetPath() + " " + StrFromInt(position) + " " + StrFromInt(count), file);
    return 0;
  }
  std::vector<BYTE> entries(static_cast<size_t>(kPositionEntryLength) * count);
  if (count > 0 && !file->ReadAt(position + kPerformanceHeaderLength, entries.data(), static_cast<int>(entries.size())))
    return 0;
  // Members change only after both reads succeed, so the failures above leave the performance
  // untouched.
  filePosition_ = position;
  storedCount_ = count;
  link_ = FixRecordLong(header, 4);
  flags_ = TakePerformanceWord(header + 8);
  if (positions_.size() < count) positions_.resize(count);
  for (size_t i = 0; i < count; ++i)
    positions_[i] = std::make_unique<CAnalysisPosition>(entries.data() + kPositionEntryLength * i, this);
  // Surplus positions pass, but a missing task or too few positions for its points is refused,
  // with the entries just read staying in place.
  if (!task || GetPositionCount() < task->GetPointCount()) {
    ReportCorrupt("TskAnlys:CalcRes:E002", file->GetPath(), file);
    return 0;
  }
  CalculateAchievement(task);
  LocateLabels();
  return 1;
}
