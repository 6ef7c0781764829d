/*
 * Creates, opens and closes a block file whose 34-byte header and table of eight anchors lead to
 * its chains of blocks. A new file's header comes from the owning table's settings; opening
 * replaces those fields with what the file holds, after an update has dealt with a journal left
 * beside it. An anchor table position of -1 stands for "no table yet", and ReadAnchors then
 * appends one. While a journal is attached, BeforeWriteAt passes it the range about to be
 * overwritten.
 */
#include "storage/blocked_file.h"

#include "foundation/file_definitions.h"
#include "foundation/little_endian.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/trace_format.h"
#include "storage/record_journal.h"
#include "storage/record_table.h"
#include "storage/string_ids.h"

// Without a table the base gets an empty path and type 0. Without a table or file definitions the
// header fields keep their class defaults, and 0 slots is a shape IsBlockShapeValid refuses.
FBlockedFile::FBlockedFile(FRecordTable* table)
    : FBinaryFile(table ? table->GetPathName() : CString(), table ? static_cast<int>(table->GetId()) : 0),
      table_(table) {
  if (table) NameInMessages(table->GetPathInMessages());
  if (!table || !GetFileDefinitions()) return;
  slots_ = table->GetSlots();
  recordLength_ = static_cast<SHORT>(table->GetRecordLength());
  flags_ = table->GetFlags();
  layoutVersion_ = table->GetLayoutVersion();
  reserved1_ = -1;
  reserved2_ = -1;
  anchorTablePosition_ = -1;
  // The chain head is kept as the 8 raw bytes the header holds at offset 26, so storing and
  // loading the header copy it without taking it apart.
  FRecordBlockHeader(table->GetKeyCode(), 0, -1).StoreLinkTo(chainHead_);
}

FBlockedFile::~FBlockedFile() {
  if (journal_) journal_->Detach(this);
}

void FBlockedFile::Close() {
  // Detached before the base closes the file, because the journal restores and flushes through
  // this file's handle.
  if (journal_) journal_->Detach(this);
  FBinaryFile::Close();
}

BOOL FBlockedFile::BeforeWriteAt(LONGLONG position, int count) {
  // The journal's answer is passed on as it is; with no journal attached the answer is 1.
  return journal_ ? journal_->Keep(*this, position, count) : 1;
}

// A block takes 10 bytes plus its slots. 170 slots of 24 bytes give 10 + 4080 = 4090 and pass; 2
// slots of 32767 give 65544 and fail. The product is formed in 64 bits, so large arguments cannot
// wrap round into the allowed range.
bool FBlockedFile::IsBlockShapeValid(LONG slots, LONG recordLength) {
  return slots >= 1 && recordLength >= 1 &&
         10 + static_cast<LONGLONG>(slots) * recordLength <= kMaxBlockLength;
}

// Fields go out one by one at fixed offsets, because the 16-bit field at 12 leaves the later
// 32-bit ones unaligned, which a plain struct copy would pad. Bytes 4 to 7 are written as 0 and
// LoadHeader does not read them. An offset changed here must change there too.
void FBlockedFile::StoreHeader(BYTE* bytes) const {
  PutLe16(bytes + 0, static_cast<WORD>(slots_));
  PutLe16(bytes + 2, static_cast<WORD>(recordLength_));
  PutLe32(bytes + 4, 0);
  PutLe32(bytes + 8, flags_);
  PutLe16(bytes + 12, layoutVersion_);
  PutLe32(bytes + 14, static_cast<DWORD>(reserved1_));
  PutLe32(bytes + 18, static_cast<DWORD>(reserved2_));
  PutLe32(bytes + 22, static_cast<DWORD>(anchorTablePosition_));
  for (int i = 0; i < 8; ++i) bytes[kChainHeadOffset + i] = chainHead_[i];
}

void FBlockedFile::LoadHeader(const BYTE* bytes) {
  // The 16-bit values are taken as signed: a stored 40000 becomes -25536, which the shape check on
  // opening refuses.
  slots_ = static_cast<SHORT>(GetLe16(bytes + 0));
  recordLength_ = static_cast<SHORT>(GetLe16(bytes + 2));
  flags_ = GetLe32(bytes + 8);
  layoutVersion_ = GetLe16(bytes + 12);
  reserved1_ = static_cast<LONG>(GetLe32(bytes + 14));
  reserved2_ = static_cast<LONG>(GetLe32(bytes + 18));
  anchorTablePosition_ = static_cast<LONG>(GetLe32(bytes + 22));
  for (int i = 0; i < 8; ++i) chainHead_[i] = bytes[kChainHeadOffset + i];
}

BOOL FBlockedFile::CreateWithHeader() {
  if (!FBinaryFile::CreateWithHeader()) return 0;
  made_ = true;
  const LONGLONG at = GetPosition();
  if (at < 0) return 0;
  // The header starts wherever the base left the position after its preamble. The place is
  // remembered because WriteAnchors rewrites the header there and the chain head position is
  // counted from it.
  headerPosition_ = static_cast<LONG>(at);
  BYTE bytes[kHeaderLength];
  StoreHeader(bytes);
  return Write(bytes, kHeaderLength);
}

BOOL FBlockedFile::OpenWithHeader(BOOL forUpdate) {
  if (!(forUpdate ? OpenCheckedForUpdate() : OpenChecked())) return 0;
  made_ = false;
  busyJournal_ = false;
  // A file opened only for reading is not changed: its journal waits for the next update.
  switch (forUpdate ? FRecordJournal::Recover(GetHandle(), GetPath()) : FRecordJournal::kNoJournal) {
    case FRecordJournal::kBusy:
      busyJournal_ = true;
      // A busy journal does not stop the opening; the caller learns of it through
      // FoundBusyJournal.
      break;
    case FRecordJournal::kRolledBack:
      // Opened again, so that nothing known of the file before its rollback is used.
      FBinaryFile::Close();
      // Opening again also puts the position back behind the preamble, where the header is read
      // from below.
      if (!OpenCheckedForUpdate()) return 0;
      break;
    case FRecordJournal::kFailed:
      FMessage::WithArgument(kIdsJournalNotRolledBack, GetPath()).ShowWarning();
      FBinaryFile::Close();
      return 0;
    default:
      break;
  }
  const LONGLONG at = GetPosition();
  if (at < 0) return 0;
  headerPosition_ = static_cast<LONG>(at);
  BYTE bytes[kHeaderLength];
  if (!Read(bytes, kHeaderLength)) return 0;
  LoadHeader(bytes);
  // Checked right after loading, before the slots and record length can be used to work with
  // blocks.
  if (!IsBlockShapeValid(slots_, recordLength_)) {
    CString detail;
    detail.Format("slots %d length %d", slots_, recordLength_);
    if (FRunLog* runLog = GetRunLog())
      runLog->ReportCorruptData("BlkFile:OpnHdr:E001", detail, static_cast<FFile*>(this));
    Close();
    return 0;
  }
  return 1;
}

BOOL FBlockedFile::WriteAnchors() {
  const LONGLONG end = SeekToEnd();
  if (end < 0) return 0;
  // Set before StoreHeader runs, since the header must carry the new position. The table itself is
  // written first, so the header on disk does not name a table that failed to be written.
  anchorTablePosition_ = static_cast<LONG>(end);
  BYTE bytes[kAnchorCount * FBlockHeader32::kStoredLength];
  for (int k = 0; k < kAnchorCount; ++k) anchors_[k].StoreTo(bytes + k * FBlockHeader32::kStoredLength);
  if (!WriteAt(anchorTablePosition_, bytes, sizeof bytes)) return 0;
  BYTE header[kHeaderLength];
  StoreHeader(header);
  if (!WriteAt(headerPosition_, header, kHeaderLength) || !StoreFormats()) return 0;
  // Storing the formats wrote the head of their chain into anchor 1 in the file.
  return LoadAnchors();
}

BOOL FBlockedFile::LoadAnchors() {
  BYTE bytes[kAnchorCount * FBlockHeader32::kStoredLength];
  if (!ReadAt(anchorTablePosition_, bytes, sizeof bytes)) return 0;
  for (int k = 0; k < kAnchorCount; ++k) anchors_[k].LoadFrom(bytes + k * FBlockHeader32::kStoredLength);
  return 1;
}

// WriteAnchors ends by loading the anchors itself, so just one of the two paths runs.
BOOL FBlockedFile::ReadAnchors() {
  if (anchorTablePosition_ == -1) return WriteAnchors();
  return LoadAnchors() && ReloadFormats();
}

// Gives the place of anchor k in the file, not the link stored there. An index outside 0 to 7 is
// logged and treated as 0; without an anchor table the result is -1.
LONG FBlockedFile::GetAnchor(int k) const {
  if (k < 0 || k >= kAnchorCount) {
    if (FRunLog* runLog = GetRunLog())
      runLog->ReportLogicError("BlkFile:Ancr:E001", StrTraceHex(static_cast<DWORD>(k)));
    k = 0;
  }
  return anchorTablePosition_ == -1 ? -1 : anchorTablePosition_ + FBlockHeader32::kStoredLength * k;
}

FContainer* FBlockedFile::GetOwner() const { return table_; }
