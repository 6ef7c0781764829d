/*
 * Keeps running totals in step with a walk: leaving a record adds that record, leaving a block
 * adds the block's cached totals. The overrides add first and let CTableCursor move afterwards,
 * because after the move the record or block being left is no longer current.
 */
#include "logbook/logbook_cursor.h"

#include <cstring>
#include <new>

#include "foundation/reporting.h"
#include "logbook/logbook.h"
#include "logbook/logbook_block.h"
#include "logbook/logbook_entry.h"
#include "storage/record_table.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"

// The base constructor runs before totals_ exists and cannot reach this override, so the starting
// count of 1 is set here.
FLogbookCursor::FLogbookCursor(FLogbook* logbook) : CTableCursor(logbook, 0) { Unposition(0); }

void FLogbookCursor::Unposition(int flag) {
  if (flag == 0) {
    totals_.Clear();
    totals_.FlightCount = 1;
  }
  CTableCursor::Unposition(flag);
}

BOOL FLogbookCursor::Next() {
  if (!IsUnpositioned()) totals_.AddRecord(GetRecord());
  return CTableCursor::Next();
}

void FLogbookCursor::AddCurrentBlock() {
  if (IsUnpositioned()) return;
  if (const auto* block = dynamic_cast<const FLogbookBlock*>(GetBlock())) totals_.AddSet(block->GetTotals());
}

BOOL FLogbookCursor::EnterNextBlock(int& listPosition) {
  // Past the last block the walk ends where it stands: its totals are not those of the blocks.
  if (!GetTable() || listPosition < 0 || listPosition >= GetTable()->GetBlockCount()) return FALSE;
  // The whole block is added, so the totals come right only when the cursor has added none of its
  // records yet; NextBlock needs the same.
  AddCurrentBlock();
  return CTableCursor::EnterNextBlock(listPosition);
}

BOOL FLogbookCursor::NextBlock() {
  if (IsUnpositioned()) return FALSE;
  AddCurrentBlock();
  // Empty blocks are skipped, as they have no record 0 to stand on; i > 0 ends the loop if the
  // index was -1.
  for (int i = GetTable()->IndexOfBlock(GetBlock()) + 1; i > 0 && i < GetTable()->GetBlockCount(); ++i)
    if (GetTable()->GetBlockAt(i)->GetCount() > 0) return MoveToBlockRecord(GetTable()->GetBlockAt(i), 0);
  Unposition(1);
  return FALSE;
}

FLogbookEntry* FLogbookCursor::GetEntry() const {
  if (IsUnpositioned()) return nullptr;
  // The entry's constructor takes its serial from this cursor's totals. The caller owns the entry.
  auto* entry = new (std::nothrow) FLogbookEntry(*this);
  if (!entry) ReportMemory("LbkCsr:GetEnt:E001", StrDescribeLogbookCursor(this));
  return entry;
}

BOOL FLogbookCursor::MoveToRecordOrEnd(LONG number) {
  if (number != 0) return MoveToRecord(number);
  Unposition(0);
  while (Next()) {
  }
  // FALSE even after a full walk, since the cursor ends on no record; callers read the totals
  // instead.
  return FALSE;
}

FLogbookEntryCursor::FLogbookEntryCursor(FLogbook* logbook, LONG recordNumber) : CTableCursor(logbook, recordNumber) {}

LONG FLogbookEntryCursor::GetRecordFlags() const {
  if (IsUnpositioned()) return 0;
  LONG flags;
  std::memcpy(&flags, GetRecord() + 12, sizeof flags);
  return flags;
}

CString FLogbookEntryCursor::GetGliderType() const {
  if (IsUnpositioned()) return CString();
  return LogbookRecordText(GetRecord(), 36, 24);
}

CString StrDescribeLogbookCursor(const FLogbookCursor* cursor) { return cursor ? CString("<>") : StrLoad(kIdsNullWord); }
