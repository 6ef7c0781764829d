/*
 * Reads the table of entries from a control file and fetches single blocks by their position in
 * it. Load must succeed first, since ReadBlock relies on the path and table it stored and opens
 * the file anew for each block. Numbers are put together byte by byte, lowest byte first.
 */
#include "graphics/control_vector.h"

#include <memory>
#include <new>

#include "messages/application.h"
#include "messages/trace_format.h"
#include "storage/binary_file.h"
#include "storage/block_buffer.h"

namespace {

constexpr int kEntryLength = 8;

WORD LoadWord(const BYTE *at) { return static_cast<WORD>(at[0] | at[1] << 8); }

LONG LoadLong(const BYTE *at) {
  // The bytes are widened before the shift so that a high byte of 0x80 or more does not overflow
  // an int. Four bytes of 0xFF give -1, the offset that ReadBlock takes as no block.
  return static_cast<LONG>(static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 |
                           static_cast<DWORD>(at[2]) << 16 | static_cast<DWORD>(at[3]) << 24);
}

}  // namespace

FControlVector::FControlVector() {
  for (int i = 0; i < kMaxEntries; ++i) Table[i].Id = static_cast<WORD>(i);
}

FControlVector::~FControlVector() = default;

FControlVector::Entry FControlVector::GetEntry(int position) const {
  return position >= 0 && position < kMaxEntries ? Table[position] : Entry{};
}

int FControlVector::Load(const CString &path) {
  if (path.IsEmpty()) return 0;
  Path = path;
  FBinaryFile file(path, kFileTypeControl);
  if (!file.OpenChecked()) return 0;
  BYTE count[2];
  if (!file.Read(count, 2)) return 0;
  const WORD entries = LoadWord(count);
  // Checked before the table is read, because the buffer and Table both hold kMaxEntries at most.
  if (entries > kMaxEntries) {
    if (FApplication *application = GetApplication()) {
      application->ReportCorruptData("CtrlVec:Load:E001", StrTraceInt(entries), &file);
    }
    return 0;
  }
  Count = entries;
  TablePosition = static_cast<LONG>(file.GetPosition());
  BYTE table[kMaxEntries * kEntryLength];
  if (Count > 0 && !file.Read(table, Count * kEntryLength)) return 0;
  for (int i = 0; i < Count; ++i) {
    const BYTE *at = table + i * kEntryLength;
    Table[i] = Entry{LoadWord(at), LoadWord(at + 2), LoadLong(at + 4)};
  }
  file.Close();
  return 1;
}

FBuffer *FControlVector::ReadBlock(int position) const {
  const Entry entry = GetEntry(position);
  if (entry.Size == 0 || entry.Offset == -1) return nullptr;
  // The pointer frees the buffer on each early return; on success the caller takes ownership.
  std::unique_ptr<FBuffer> buffer(new (std::nothrow) FBuffer(entry.Size));
  if (!buffer || !buffer->GetData()) return nullptr;
  FBinaryFile file(Path, kFileTypeControl);
  if (!file.OpenChecked()) return nullptr;
  if (!buffer->ReadFromFileAt(&file, entry.Offset)) return nullptr;
  file.Close();
  return buffer.release();
}
