/*
 * Reads a small block file in two stages. Load takes the count and the table of ids, sizes and
 * offsets, and remembers the path; ReadBlock later reopens that path and fetches one block by its
 * table entry. Before a successful Load the entries describe absent blocks, so ReadBlock returns
 * null.
 */
#include "foundation/control_vector.h"

#include <memory>
#include <new>

#include "foundation/binary_file.h"
#include "foundation/block_buffer.h"
#include "foundation/file_type_ids.h"
#include "messages/run_log.h"
#include "messages/trace_format.h"

namespace {

constexpr int kEntryLength = 8;

// Assembles the value low byte first, independent of the machine's byte order: 0x34, 0x12 gives
// 0x1234.
WORD LoadWord(const BYTE *at) { return static_cast<WORD>(at[0] | at[1] << 8); }

LONG LoadLong(const BYTE *at) {
  // Widening to DWORD before shifting keeps a top byte of 0x80 or more out of the sign bit of an
  // int.
  return static_cast<LONG>(static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 |
                           static_cast<DWORD>(at[2]) << 16 | static_cast<DWORD>(at[3]) << 24);
}

}  // namespace

FControlVector::FControlVector() {
  for (int i = 0; i < kMaxEntries; ++i) table_[i].id = static_cast<WORD>(i);
}

FControlVector::~FControlVector() = default;

FControlVector::Entry FControlVector::GetEntry(int position) const {
  // A position out of range gets a default entry, which ReadBlock treats as absent.
  return position >= 0 && position < kMaxEntries ? table_[position] : Entry{};
}

int FControlVector::Load(const CString &path) {
  if (path.IsEmpty()) return 0;
  path_ = path;
  FBinaryFile file(path, kFileTypeControl);
  if (!file.OpenChecked()) return 0;
  BYTE count[2];
  if (!file.Read(count, 2)) return 0;
  const WORD entries = LoadWord(count);
  // This test must precede the table read, because the buffer below has room for 4 × 8 = 32 bytes.
  if (entries > kMaxEntries) {
    if (FRunLog* runLog = GetRunLog()) {
      runLog->ReportCorruptData("CtrlVec:Load:E001", StrTraceInt(entries), &file);
    }
    return 0;
  }
  count_ = entries;
  tablePosition_ = static_cast<LONG>(file.GetPosition());
  BYTE table[kMaxEntries * kEntryLength];
  if (count_ > 0 && !file.Read(table, count_ * kEntryLength)) return 0;
  for (int i = 0; i < count_; ++i) {
    const BYTE *at = table + i * kEntryLength;
    // Id in bytes 0 to 1, size in 2 to 3, offset in 4 to 7.
    table_[i] = Entry{LoadWord(at), LoadWord(at + 2), LoadLong(at + 4)};
  }
  file.Close();
  return 1;
}

FBuffer *FControlVector::ReadBlock(int position) const {
  const Entry entry = GetEntry(position);
  if (entry.size == 0 || entry.offset == -1) return nullptr;
  // The smart pointer frees the buffer on each early return; release then passes it to the caller.
  std::unique_ptr<FBuffer> buffer(new (std::nothrow) FBuffer(entry.size));
  if (!buffer || !buffer->GetData()) return nullptr;
  FBinaryFile file(path_, kFileTypeControl);
  if (!file.OpenChecked()) return nullptr;
  if (!buffer->ReadFromFileAt(&file, entry.offset)) return nullptr;
  file.Close();
  return buffer.release();
}
