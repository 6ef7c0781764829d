/*
 * Moves through the records of a table that stores them in a list of blocks. The position is a
 * block, an address inside it and a 1-based number over the whole table, and each move has to
 * change the three together. Next and Previous step by the record length and cross to another
 * block at its last or first record. Direct moves and key searches enter a block at slot 0 and
 * then advance inside it. The record count is a copy taken by RefreshCount, and while it is 0 the
 * moves fail.
 */
#include "storage/table_cursor.h"

#include "messages/run_log.h"
#include "storage/record_block.h"
#include "storage/record_table.h"

namespace {

void LogicError(const char* site, const CString& detail) {
  if (FRunLog* runLog = GetRunLog()) runLog->ReportLogicError(site, detail);
}

}  // namespace

CTableCursor::CTableCursor(FRecordTable* table, LONG recordNumber) : table_(table) {
  // Must come before the move, which is refused while the count is 0.
  RefreshCount();
  Unposition(0);
  MoveToRecord(recordNumber);
}

int CTableCursor::GetSlot() const {
  if (IsUnpositioned()) return -1;
  return block_->FindSlot(record_);
}

void CTableCursor::RefreshCount() { count_ = table_ ? table_->CountRecords() : 0; }

// The argument is ignored: 0 and 1 do the same.
void CTableCursor::Unposition(int) {
  block_ = nullptr;
  record_ = nullptr;
  recordNumber_ = 0;
}

BOOL CTableCursor::MoveToRecord(LONG number) {
  if (count_ == 0) return 0;
  Unposition(0);
  if (number == 0) return 0;
  // With blocks of 3 and 4 records, number 5 enters the second block at record 4 and advances by
  // 1.
  if (EnterBlockHolding(number)) return AdvanceInBlock(number - recordNumber_);
  Unposition(1);
  return 0;
}

BOOL CTableCursor::EnterBlockHolding(LONG number) {
  const int index = table_ ? table_->FindBlockOfRecord(number) : -1;
  if (index < 0) return 0;
  block_ = table_->GetBlockAt(index);
  record_ = block_->AddressRecord(0);
  recordNumber_ = table_->CountRecordsBefore(index) + 1;
  return 1;
}

// Starts at the first block but numbers on from the cursor, so the numbers are right only from an
// unpositioned cursor.
BOOL CTableCursor::WalkToBlockHolding(LONG number) {
  int listPosition = 0;
  while (EnterNextBlock(listPosition))
    if (number < recordNumber_ + block_->GetCount()) return 1;
  return 0;
}

BOOL CTableCursor::AdvanceInBlock(LONG n) {
  // Records are fixed-length, so the slot's address is known; a block whose bounds are out of
  // step with its count, or without bytes, is walked as before.
  const FRecordBlock* block = block_;
  // The jump counts slots from the block's first record, so the cursor must stand there; a target
  // beyond this block is left to Advance, which crosses blocks.
  if (n <= 0 || IsUnpositioned() || n >= block->GetCount() || record_ != block->GetFirstRecord() ||
      block->GetLastRecord() != block->AddressRecord(block->GetCount() - 1))
    return Advance(n);
  record_ = block->AddressRecord(static_cast<int>(n));
  recordNumber_ += n;
  return 1;
}

BOOL CTableCursor::Next() {
  if (count_ == 0) return 0;
  // An unpositioned cursor starts at record 1, so a plain loop over Next visits the whole table.
  if (IsUnpositioned()) return MoveToRecord(1);
  // Counted before the block is crossed, as StepIntoNextBlock does not touch the number unless it
  // clears it.
  ++recordNumber_;
  if (record_ == block_->GetLastRecord()) return StepIntoNextBlock();
  record_ += table_->GetRecordLength();
  return 1;
}

BOOL CTableCursor::StepIntoNextBlock() {
  if (count_ != 0 && !IsUnpositioned()) {
    // Blocks without records are passed over: the walk ends only after the last record.
    for (int i = table_->IndexOfBlock(block_) + 1; i > 0 && i < table_->GetBlockCount(); ++i) {
      FRecordBlock* next = table_->GetBlockAt(i);
      if (next->GetCount() > 0) {
        block_ = next;
        record_ = next->AddressRecord(0);
        return 1;
      }
    }
  }
  Unposition(1);
  return 0;
}

BOOL CTableCursor::Previous() {
  if (count_ == 0) return 0;
  if (IsUnpositioned()) return MoveToRecord(table_ ? table_->CountRecords() : 0);
  --recordNumber_;
  if (record_ == block_->GetFirstRecord()) return StepIntoPreviousBlock();
  record_ -= table_->GetRecordLength();
  return 1;
}

BOOL CTableCursor::StepIntoPreviousBlock() {
  if (!IsUnpositioned()) {
    for (int i = table_->IndexOfBlock(block_) - 1; i >= 0; --i) {
      FRecordBlock* previous = table_->GetBlockAt(i);
      if (previous->GetCount() > 0) {
        block_ = previous;
        record_ = previous->GetLastRecord();
        return 1;
      }
    }
  }
  Unposition(0);
  return 0;
}

// For n = 0 nothing moves and the result tells whether the cursor is on a record.
BOOL CTableCursor::Advance(LONG n) {
  for (LONG i = 0; i < n; ++i)
    if (!Next()) return 0;
  return !IsUnpositioned();
}

// The limit is the last record reached: with 3, the cursor moves from 2 to 3 and then stays.
BOOL CTableCursor::NextBefore(DWORD limit) {
  return static_cast<DWORD>(recordNumber_) < limit ? Next() : 0;
}

BOOL CTableCursor::PreviousAfter(DWORD limit) {
  return static_cast<DWORD>(recordNumber_) > limit ? Previous() : 0;
}

BOOL CTableCursor::FindKey(const CString& key, int length, BOOL caseSensitive) {
  if (count_ == 0 || key.IsEmpty()) return 0;
  Unposition(0);
  int listPosition = 0;
  while (EnterNextBlock(listPosition)) {
    // A block without records holds no key: its default high key would end the search early.
    if (block_->GetCount() == 0) continue;
    const int slot = block_->FindKey(key, length, caseSensitive);
    // -1 goes on to the next block, while -2 ends the whole search.
    if (slot == -1) continue;
    if (slot == -2) break;
    return AdvanceInBlock(slot);
  }
  Unposition(0);
  return 0;
}

// All checks come before the first assignment, so a refused move leaves the cursor where it was.
BOOL CTableCursor::MoveToBlockRecord(FRecordBlock* block, int i) {
  if (!table_ || !block || i < 0 || i >= block->GetCount()) return 0;
  const int index = table_->IndexOfBlock(block);
  if (index < 0) return 0;
  const LONG before = table_->CountRecordsBefore(index);
  if (before + i + 1 > count_) return 0;
  block_ = block;
  record_ = block->AddressRecord(i);
  recordNumber_ = before + i + 1;
  return 1;
}

BOOL CTableCursor::EnterNextBlock(int& listPosition) {
  if (count_ == 0 || !table_ || listPosition < 0 || listPosition >= table_->GetBlockCount()) return 0;
  // Taken before block_ changes, because the next number depends on the size of the block being
  // left.
  const LONG number = IsUnpositioned() ? 1 : recordNumber_ + block_->GetCount();
  block_ = table_->GetBlockAt(listPosition);
  record_ = block_->AddressRecord(0);
  recordNumber_ = number;
  ++listPosition;
  return 1;
}

BOOL CTableCursor::MoveNextBlock(FRecordBlockCursor* blockCursor) {
  if (!table_ || !blockCursor || !blockCursor->GetTable()) {
    LogicError("TblCsr:MveNxtBlk3:E001", Describe());
    return 0;
  }
  const bool onBlock = blockCursor->GetBlock() != nullptr;
  // Both cursors must be on a block or both on none; equality here means that they disagree.
  if (IsUnpositioned() == onBlock) {
    LogicError("TblCsr:MveNxtBlk3:E002", Describe());
    return 0;
  }
  const LONG number = IsUnpositioned() ? 1 : recordNumber_ + block_->GetCount();
  FRecordBlock* next = blockCursor->Next();
  if (!next) {
    Unposition(0);
    return 0;
  }
  block_ = next;
  record_ = next->AddressRecord(0);
  recordNumber_ = number;
  return !IsUnpositioned();
}

FRecord* CTableCursor::MakeRecord(int flag) const {
  if (!table_ || IsUnpositioned()) return nullptr;
  return table_->MakeRecord(this, flag);
}

CString CTableCursor::Describe() const {
  CString text;
  text.Format("cursor record %ld of %ld slot %d", static_cast<long>(recordNumber_), static_cast<long>(count_),
              GetSlot());
  return text;
}
