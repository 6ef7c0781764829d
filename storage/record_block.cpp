/*
 * Keeps fixed-length records in key order inside one byte buffer that is read from and written to
 * the file whole. The buffer starts with a header, holding a link to the next block and the record
 * count, and the slots follow. Changes to the records go through SetCount, Refresh and
 * MarkUnwritten, which keep the header, the table's totals and the first and last record pointers
 * in step. Since a block stores the position of its successor, a table's blocks must be written
 * from last to first. The cursors at the end walk the table's blocks and find the one a key
 * belongs to.
 */
#include "storage/record_block.h"

#include <algorithm>
#include <cstring>

#include "foundation/file.h"
#include "foundation/little_endian.h"
#include "foundation/reporting.h"
#include "messages/run_log.h"
#include "messages/trace_format.h"
#include "storage/blocked_file.h"
#include "storage/record_table.h"

// ---- FRecordBlockHeader

void FRecordBlockHeader::StoreLinkTo(BYTE* bytes) const {
  // A link is the key code at byte 0, the length at 2 and the position at 4, low byte first.
  PutLe16(bytes, keyCode_);
  PutLe16(bytes + 2, length_);
  // The cast to DWORD lets the position -1, the end of the chain, shift out as four FF bytes,
  // which LoadLinkFrom turns back into -1.
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<BYTE>(static_cast<DWORD>(position_) >> (8 * i));
}

void FRecordBlockHeader::StoreTo(BYTE* bytes) const {
  StoreLinkTo(bytes);
  PutLe16(bytes + kLinkLength, static_cast<WORD>(count_));
}

void FRecordBlockHeader::LoadLinkFrom(const BYTE* bytes) {
  keyCode_ = GetLe16(bytes);
  length_ = GetLe16(bytes + 2);
  DWORD position = 0;
  for (int i = 0; i < 4; ++i) position |= static_cast<DWORD>(bytes[4 + i]) << (8 * i);
  position_ = static_cast<LONG>(position);
}

void FRecordBlockHeader::LoadFrom(const BYTE* bytes) {
  LoadLinkFrom(bytes);
  // The count is signed, so stored bytes FF FF load as -1, which FRecordBlock::Read refuses.
  count_ = static_cast<SHORT>(GetLe16(bytes + kLinkLength));
}

// ---- FRecordBlock

FRecordBlock::FRecordBlock(FRecordTable* table, const FRecordBlock* templateBlock, LONG position)
    : table_(table), position_(position) {
  // A template block's slot count goes before the table's own.
  slots_ = templateBlock ? templateBlock->slots_ : (table ? table->GetSlots() : 0);
  const LONG length = GetRecordLength();
  // A shape that no link can describe is never allocated: the block stays without buffer.
  if (FBlockedFile::IsBlockShapeValid(slots_, length)) {
    const LONG byteLength = GetByteLength();
    bytes_ = table ? table->TakeSlabBytes(byteLength) : nullptr;
    // The block's own allocation serves when there is no table or the table has no slab bytes to
    // give.
    if (!bytes_) bytes_ = ownBytes_.Allocate(static_cast<int>(byteLength));
  }
  if (!bytes_) {
    CString detail;
    detail.Format("slots %ld length %ld", static_cast<long>(slots_), static_cast<long>(length));
    ReportMemory("RecBlk:Cstr:E001", detail);
    // With no slots the block counts as full, so nothing is placed in a buffer that does not
    // exist.
    slots_ = 0;
    Refresh();
    return;
  }
  // A new block starts with no successor and no records.
  FRecordBlockHeader(0, 0, -1, 0).StoreTo(bytes_);
  Refresh();
}

// Free slots count too, so the size stays the same however many records the block holds.
LONG FRecordBlock::GetByteLength() const { return FRecordBlockHeader::kStoredLength + slots_ * GetRecordLength(); }

// There is no upper check, because callers also ask for slot count_, the first free one; keeping i
// within the buffer is up to them. A negative index is reported and answered with slot 0.
BYTE* FRecordBlock::AddressRecord(int i) const {
  if (!table_) {
    ReportLogic("RecBlk:AddrRec:E001", CString());
    i = 0;
  } else if (i < 0) {
    ReportLogic("RecBlk:AddrRec:E002", StrTraceHex(static_cast<DWORD>(i)));
    i = 0;
  }
  if (!bytes_) return nullptr;
  return bytes_ + FRecordBlockHeader::kStoredLength + i * GetRecordLength();
}

// Accepts only the exact start of a slot in use. With records of 20 bytes, an address 40 past the
// header is slot 2 if at least three records are held, while 45 gives -1.
int FRecordBlock::FindSlot(const BYTE* address) const {
  const BYTE* data = bytes_;
  const LONG length = GetRecordLength();
  if (!data || !address || length <= 0 || address < data + FRecordBlockHeader::kStoredLength) return -1;
  const std::ptrdiff_t offset = address - (data + FRecordBlockHeader::kStoredLength);
  if (offset % length != 0) return -1;
  const std::ptrdiff_t slot = offset / length;
  return slot < count_ ? static_cast<int>(slot) : -1;
}

// This is the link the previous block stores in its header to lead here.
FRecordBlockHeader FRecordBlock::MakeLink() const {
  return FRecordBlockHeader(table_ ? table_->GetKeyCode() : 0, static_cast<WORD>(GetByteLength()), position_);
}

FRecordBlock* FRecordBlock::GetPreviousBlock() const {
  if (!table_) return nullptr;
  const int i = table_->IndexOfBlock(this);
  return i > 0 ? table_->GetBlockAt(i - 1) : nullptr;
}

FRecordBlock* FRecordBlock::GetNextBlock() const {
  if (!table_) return nullptr;
  const int i = table_->IndexOfBlock(this);
  return i >= 0 ? table_->GetBlockAt(i + 1) : nullptr;
}

// A block's link stands at its very start, so the link to this block lies at the previous block's
// position. For the first block it is the file's chain head, and -1 when the file is not a blocked
// one.
LONG FRecordBlock::GetLinkPosition(const FFile* file) const {
  if (const FRecordBlock* previous = GetPreviousBlock()) return previous->position_;
  const FBlockedFile* blocked = dynamic_cast<const FBlockedFile*>(file);
  return blocked ? blocked->GetChainHeadPosition() : -1;
}

// Taken from the stored header, so it shows the link as last read or written, not the present
// order of the table.
LONG FRecordBlock::GetNextPosition() const {
  if (!bytes_) return -1;
  return FRecordBlockHeader(bytes_).GetPosition();
}

void FRecordBlock::SetCount(int count) {
  const int change = count - count_;
  count_ = static_cast<SHORT>(count);
  // The table receives the difference, not the new count, so its total stays right whichever block
  // changed.
  if (table_ && change != 0) table_->CountChangedIn(this, change);
  if (bytes_) PutLe16(bytes_ + FRecordBlockHeader::kLinkLength, static_cast<WORD>(count));
}

BOOL FRecordBlock::Read(FFile* file) {
  if (!file || !bytes_ || position_ < 0) return 0;
  if (!file->ReadAt(position_, bytes_, static_cast<int>(GetByteLength()))) return 0;
  const SHORT stored = FRecordBlockHeader(bytes_).GetCount();
  // A count outside 0 to slots_ would send later addressing beyond the buffer, so the block is
  // emptied before the error is reported.
  if (stored < 0 || stored > slots_) {
    std::memset(bytes_, 0, static_cast<size_t>(GetByteLength()));
    SetCount(0);
    CString detail;
    detail.Format("count %d slots %ld at ", stored, static_cast<long>(slots_));
    ReportCorrupt("RecBlk:Read:E001", detail + StrTraceHex(static_cast<DWORD>(position_)), file);
    Refresh();
    return 0;
  }
  SetCount(stored);
  Refresh();
  written_ = 1;
  return 1;
}

BOOL FRecordBlock::Write(FFile* file) {
  // A block with position -1 has no place in the file and is written whatever its flag says.
  if (written_ && position_ != -1) return 1;
  if (!file || !bytes_) return 0;
  BYTE* head = bytes_;
  // The header is first set to end the chain; if there is a next block, its link then overwrites
  // that part and leaves the count.
  FRecordBlockHeader(0, 0, -1, count_).StoreTo(head);
  if (const FRecordBlock* next = GetNextBlock()) {
    // A link to a block not yet in the file would end the chain here.
    if (next->position_ == -1) {
      ReportLogic("RecBlk:Wrt:E001", Describe() + " " + next->Describe());
      return 0;
    }
    next->MakeLink().StoreLinkTo(head);
  }
  LONG at = position_;
  if (at == -1) {
    const LONGLONG end = file->SeekToEnd();
    if (end < 0) return 0;
    at = static_cast<LONG>(end);
  }
  if (!file->WriteAt(at, head, static_cast<int>(GetByteLength()))) return 0;
  // The position is taken over only after the write succeeded, so a failed block still counts as
  // not in the file and can be tried again.
  position_ = at;
  written_ = 1;
  return 1;
}

FRecordBlock::Saved FRecordBlock::Save() const {
  Saved saved;
  saved.position = position_;
  saved.written = written_;
  if (const BYTE* data = bytes_) saved.bytes.assign(data, data + GetByteLength());
  return saved;
}

void FRecordBlock::Restore(const Saved& saved) {
  position_ = saved.position;
  written_ = saved.written;
  pendingStore_ = kStoreNothing;
  // Bytes are copied back only if their length matches this block's shape. Going through SetCount
  // corrects the table's total too: from 6 records back to 5 reports a change of -1.
  if (BYTE* data = bytes_; data && saved.bytes.size() == static_cast<size_t>(GetByteLength())) {
    std::memcpy(data, saved.bytes.data(), saved.bytes.size());
    SetCount(FRecordBlockHeader(data).GetCount());
  }
  // Taken back to a state the table's notes of unwritten blocks may not know.
  if (table_) table_->ForgetRecordEnds();
  Refresh();
}

// No keys are compared, so the caller must append in ascending key order. The record is counted
// only once its bytes are in place.
BOOL FRecordBlock::AppendRecord(FRecord* record) {
  BYTE* at = record ? GetFreeSlot() : nullptr;
  if (!at) return 0;
  record->StoreFixed(at);
  CountAppended(at);
  return 1;
}

// Picks the slot and leaves in pendingStore_ what StoreRecord is to do there. With keys A, C, C a
// new B opens a gap at slot 1. A new C goes to slot 3, behind its equals, or replaces slot 1 if
// keys are unique.
int FRecordBlock::FindInsertPosition(FRecord* record) {
  if (count_ >= slots_) {
    pendingStore_ = kStoreFailed;
    return kNoSlot;
  }
  const bool unique = table_ && table_->HasUniqueKeys();
  for (int i = 0; i < count_; ++i) {
    const int order = record->CompareKeyText(GetRecordKey(i));
    if (order < 0) {
      OpenGap(i);
      pendingStore_ = kStoreInsert;
      return i;
    }
    if (order == 0 && unique) {
      pendingStore_ = kStoreReplace;
      return i;
    }
  }
  pendingStore_ = kStoreInsert;
  return count_;
}

int FRecordBlock::InsertRecord(FFile* file, FRecord* record) {
  pendingStore_ = kStoreNothing;
  if (!record || !bytes_) return kNoSlot;
  const int i = FindInsertPosition(record);
  if (i < 0) return i;
  if (StoreRecord(file, record, AddressRecord(i))) return i;
  return kNoSlot;
}

// Works only after a slot was chosen, as pendingStore_ tells. The count rises after the record is
// stored, so during an insertion count_ does not yet include the gap.
BOOL FRecordBlock::StoreRecord(FFile* file, FRecord* record, BYTE* address) {
  if (pendingStore_ != kStoreInsert && pendingStore_ != kStoreReplace) return 0;
  if (!record || !address || !record->Store(file, address)) {
    // An opened gap closes again, so the block never holds a slot of nothing.
    if (pendingStore_ == kStoreInsert && address) {
      // With 5 records and a gap at slot 2, the old records 2 to 4 stand in slots 3 to 5. Moving
      // three down restores them, and ClearFreeSlots wipes the copy left in slot 5.
      const int i = static_cast<int>((address - AddressRecord(0)) / GetRecordLength());
      if (i >= 0 && i < count_) ShiftDown(address, count_ - i);
      ClearFreeSlots();
    }
    pendingStore_ = kStoreFailed;
    return 0;
  }
  if (pendingStore_ == kStoreInsert) SetCount(count_ + 1);
  Refresh();
  MarkUnwritten();
  return 1;
}

// The new record's key is not compared with its neighbours, so it must fit the same place in the
// order.
BOOL FRecordBlock::ReplaceRecordAt(FFile* file, FRecord* record, BYTE* address) {
  if (FindSlot(address) < 0) return 0;
  pendingStore_ = kStoreReplace;
  return StoreRecord(file, record, address);
}

BOOL FRecordBlock::RemoveRecordAt(BYTE* address) {
  pendingStore_ = kStoreNothing;
  const int i = FindSlot(address);
  if (i < 0) return 0;
  // Worked out before the count drops: removing slot 1 of 5 moves three records down, then slot 4
  // is cleared.
  const int following = count_ - 1 - i;
  SetCount(count_ - 1);
  if (following > 0) ShiftDown(address, following);
  ClearFreeSlots();
  Refresh();
  MarkUnwritten();
  return 1;
}

// Needs a free slot behind the last record, which FindInsertPosition checks first. The ranges
// overlap, hence memmove.
BYTE* FRecordBlock::OpenGap(int i) {
  BYTE* at = AddressRecord(i);
  if (at && i < count_)
    std::memmove(at + GetRecordLength(), at, static_cast<size_t>((count_ - i) * GetRecordLength()));
  return at;
}

void FRecordBlock::ShiftDown(BYTE* address, int n) {
  if (!address || n <= 0) return;
  std::memmove(address, address + GetRecordLength(), static_cast<size_t>(n * GetRecordLength()));
}

void FRecordBlock::ClearFreeSlots() {
  if (!bytes_ || count_ >= slots_) return;
  // The whole buffer goes to the file, so the bytes of removed or moved records are zeroed here.
  std::memset(AddressRecord(count_), 0, static_cast<size_t>((slots_ - count_) * GetRecordLength()));
}

// Gives the slot, -1 if the search should go on in the next block, or -2 if it can end. With keys
// B, D, F a case-sensitive search for G gives -1 and for E gives -2. A length of 1 or more
// compares only that many leading characters, and -1 compares whole keys.
int FRecordBlock::FindKey(const CString& key, int length, BOOL caseSensitive) const {
  CString wanted = key;
  CString high = GetHighKey();
  if (length >= 1) {
    wanted = wanted.Left(length);
    high = high.Left(length);
  }
  const auto compare = [caseSensitive](const CString& a, const CString& b) {
    return caseSensitive ? a.Compare(b) : a.CompareNoCase(b);
  };
  // Blocks are ordered by bytes, not by letters regardless of case: only a case-sensitive search
  // may skip a block by its high key or stop at the first block that lacks the key.
  if (caseSensitive && compare(wanted, high) > 0) return -1;
  for (int i = 0; i < count_; ++i) {
    CString text = GetRecordKey(i);
    if (length != -1) text = text.Left(length);
    if (compare(text, wanted) == 0) return i;
  }
  return caseSensitive ? -2 : -1;
}

BOOL FRecordBlock::DistributeRecords(FRecordBlock* newBlock, BOOL isLast) {
  const CString detail = Describe() + " " + (newBlock ? newBlock->Describe() : CString("null"));
  if (count_ < 2) {
    ReportLogic("RecBlk:DistRecs:E001A", detail);
    return 0;
  }
  if (!newBlock || !newBlock->bytes_) {
    ReportLogic("RecBlk:DistRecs:E001B", detail);
    return 0;
  }
  if (newBlock->count_ != 0) {
    ReportLogic("RecBlk:DistRecs:E001C", detail);
    return 0;
  }
  // An ordinary split halves the block: of 5 records 2 stay and 3 move. In the last block only the
  // highest record moves, so keys arriving in ascending order leave nearly full blocks behind. At
  // least two records are needed so that neither block ends up empty.
  const int keep = isLast ? count_ - 1 : count_ / 2;
  const int moved = count_ - keep;
  if (moved > newBlock->slots_ || GetRecordLength() != newBlock->GetRecordLength()) {
    ReportLogic("RecBlk:DistRecs:E001B", detail);
    return 0;
  }
  // The copy must come before ClearFreeSlots, which zeroes the slots it is taken from.
  std::memcpy(newBlock->AddressRecord(0), AddressRecord(keep), static_cast<size_t>(moved * GetRecordLength()));
  SetCount(keep);
  ClearFreeSlots();
  newBlock->SetCount(moved);
  Refresh();
  newBlock->Refresh();
  MarkUnwritten();
  newBlock->MarkUnwritten();
  return 1;
}

// The two pointers go stale whenever the count changes, so the methods that change it call this
// afterwards.
void FRecordBlock::Refresh() {
  firstRecord_ = nullptr;
  lastRecord_ = nullptr;
  if (count_ > 0 && bytes_) {
    firstRecord_ = AddressRecord(0);
    lastRecord_ = AddressRecord(count_ - 1);
  }
}

// Records ascend, so the last one holds the highest key. An empty block takes the table's default
// instead.
CString FRecordBlock::GetHighKey() const {
  if (count_ > 0 && bytes_) return GetRecordKey(count_ - 1);
  return table_ ? table_->GetDefaultHighKey() : CString();
}

void FRecordBlock::Detach() {
  // Without a position, the next Write puts the block at the end of the file instead of over its
  // old place.
  position_ = -1;
  MarkUnwritten();
}

void FRecordBlock::MarkUnwritten() {
  // The table is told only when the block turns from written to unwritten, not again for further
  // changes.
  if (written_ && table_) table_->NoteUnwritten(this);
  written_ = 0;
}

CString FRecordBlock::GetRecordKey(int) const { return CString(); }

CString FRecordBlock::GetRecordCode(int) const { return CString(); }

CString FRecordBlock::GetRecordText(int i, int offset, int width) const {
  const BYTE* at = AddressRecord(i);
  if (!at || offset + width > GetRecordLength()) return CString();
  const char* text = reinterpret_cast<const char*>(at + offset);
  // A field that fills its whole width has no closing zero, so the width also ends the text.
  int length = 0;
  while (length < width && text[length] != '\0') ++length;
  return CString(text, length);
}

CString FRecordBlock::Describe() const {
  CString text;
  text.Format("block count %d slots %ld at ", count_, static_cast<long>(slots_));
  return text + StrTraceHex(static_cast<DWORD>(position_)) + " high '" + GetHighKey() + "'";
}

// ---- FRecordBlockCursor

FRecordBlock* FRecordBlockCursor::GetBlock() const { return table_ ? table_->GetBlockAt(index_) : nullptr; }

FRecordBlock* FRecordBlockCursor::PeekNext() const { return table_ ? table_->GetBlockAt(index_ + 1) : nullptr; }

FRecordBlock* FRecordBlockCursor::Next() {
  // The index may come to rest one past the last block; further calls leave it there and give
  // null.
  if (!table_ || index_ >= table_->GetBlockCount()) return nullptr;
  ++index_;
  return GetBlock();
}

BOOL FRecordBlockCursor::FindBlockFor(FRecord* record) {
  if (!table_ || !record) return 0;
  const bool unique = table_->HasUniqueKeys();
  const int last = table_->GetBlockCount() - 1;
  // The blocks' high keys ascend, so the first block whose high key the record's key does not
  // pass is found by halving: a merge inserts into tables of thousands of blocks.
  const auto takes = [&](const FRecordBlock* block) {
    // With unique keys an equal key belongs to this block, to be replaced there. Otherwise the
    // search passes on, so the new record lands behind its equals.
    const int order = record->CompareKeyText(block->GetHighKey());
    return order < 0 || (order == 0 && unique);
  };
  // The last block is the answer unless an earlier one takes the key, so a key above all others
  // goes there. With high keys C, F, K a record E is taken at F, is not taken at C, and ends at
  // index 1.
  index_ = std::max(last, 0);
  int low = 0;
  int high = last;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    // A block without records holds no key order: the key's place lies in a later block.
    int probe = middle;
    while (probe < high && table_->GetBlockAt(probe)->GetCount() == 0) ++probe;
    if (probe == high) {
      // From middle up to high all blocks are empty, so only the blocks before middle remain to be
      // searched.
      high = middle;
    } else if (takes(table_->GetBlockAt(probe))) {
      index_ = probe;
      high = middle;
    } else {
      low = probe + 1;
    }
  }
  return 1;
}

// ---- FRecordBlockUpdator

BOOL FRecordBlockUpdator::DeleteCurrent() {
  if (!table_ || !GetBlock()) return 0;
  table_->DeleteBlockAt(index_);
  // Stepping back lets the following Next reach the block that moved up into the deleted one's
  // place.
  --index_;
  return 1;
}
