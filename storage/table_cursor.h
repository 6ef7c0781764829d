#pragma once
// CTableCursor: a place in a record table, by block and slot, with the record's 1-based number
// (0: unpositioned). Walks pass over blocks without records, so a walk sees every record the
// table counts. Cursors other than the table's own must be refreshed after a change.
#include "foundation/object.h"

class FRecord;
class FRecordBlock;
class FRecordBlockCursor;
class FRecordTable;

class CTableCursor : public FObject {
 public:
  explicit CTableCursor(FRecordTable* table = nullptr, LONG recordNumber = 0);
  CTableCursor(const CTableCursor&) = default;
  CTableCursor& operator=(const CTableCursor&) = default;
  ~CTableCursor() override = default;

  FRecordTable* GetTable() const { return table_; }
  FRecordBlock* GetBlock() const { return block_; }
  BYTE* GetRecord() const { return record_; }
  LONG GetRecordNumber() const { return recordNumber_; }
  LONG GetCount() const { return count_; }
  // The slot of the current record in its block; -1 when unpositioned.
  int GetSlot() const;

  void RefreshCount();
  // One record appended to the table, whose count this cursor held.
  void CountAppended() { ++count_; }
  bool IsUnpositioned() const { return count_ == 0 || !block_ || !record_ || recordNumber_ == 0; }
  // flag 1: a walk ran off the end; 0: repositioning.
  virtual void Unposition(int flag);
  BOOL MoveToRecord(LONG number);
  virtual BOOL Next();
  BOOL Previous();
  BOOL Advance(LONG n);
  BOOL NextBefore(DWORD limit);
  BOOL PreviousAfter(DWORD limit);
  BOOL FindKey(const CString& key, int length, BOOL caseSensitive);
  BOOL MoveToBlockRecord(FRecordBlock* block, int i);
  // listPosition: the index of the block to enter; it moves on past it.
  virtual BOOL EnterNextBlock(int& listPosition);
  virtual BOOL StepIntoNextBlock();
  BOOL StepIntoPreviousBlock();
  BOOL MoveNextBlock(FRecordBlockCursor* blockCursor);
  FRecord* MakeRecord(int flag) const;
  CString Describe() const override;
  // One trace line: the table's count, the block's slots, count and high key, the number of
  // blocks, and the cursor's own fields.
  CString Dump(const CString& detail) override;

 protected:
  // n records on inside the current block, which holds them: straight to the slot. A cursor
  // that must see every record it passes steps instead.
  virtual BOOL AdvanceInBlock(LONG n);
  // Onto the first slot of the block that holds the record, found by the table's counts
  // without passing the blocks before it; 0 past the last record. A cursor that must see every
  // block it passes walks instead (WalkToBlockHolding).
  virtual BOOL EnterBlockHolding(LONG number);
  // The same by entering block after block from the first.
  BOOL WalkToBlockHolding(LONG number);

 private:
  FRecordTable* table_;
  FRecordBlock* block_ = nullptr;
  BYTE* record_ = nullptr;
  LONG recordNumber_ = 0;
  LONG count_ = 0;
};
