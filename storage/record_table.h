#pragma once
// FRecordTable: fixed-length records kept in key order in a chain of record blocks, loaded from
// and written to a blocked file; FRecord: the base of the records that go into one. The
// flight, the waypoints and the logbook are such tables; their subclasses give the key code,
// the default high key, the block class and the records.
#include <cassert>
#include <memory>
#include <vector>

#include "foundation/container.h"
#include "foundation/little_endian.h"
#include "platform/sys/file_stamp.h"
#include "storage/record_block.h"
#include "storage/record_slabs.h"
#include "storage/table_cursor.h"

class FBlockedFile;
class FFile;
class FRecordJournal;
class FRecordTableChange;

class FRecord : public FEntity {
 public:
  // The column of the record number, "ID".
  static constexpr int kColumnId = 10253;

  explicit FRecord(LONG recordNumber = 0) : FEntity(0, CString(), nullptr), recordNumber_(recordNumber) {}
  FRecord(const FRecord&) = default;
  FRecord& operator=(const FRecord& other);
  ~FRecord() override = default;

  LONG GetRecordNumber() const { return recordNumber_; }
  void SetRecordNumber(LONG number) { recordNumber_ = number; }
  // The message ids a table's owner leaves in a record it refused (a flight: 10366 for a
  // repeated time, 10367 for a step back); 0 when none.
  LONG GetDuplicateMessage() const { return field2_; }
  void SetDuplicateMessage(LONG id) { field2_ = id; }
  LONG GetSequenceMessage() const { return field3_; }
  void SetSequenceMessage(LONG id) { field3_ = id; }

  // The record's fixed bytes into a slot; its variable parts into the file before them.
  virtual BOOL StoreFixed(BYTE* address);
  virtual BOOL StoreParts(FFile* file);
  virtual BOOL LoadParts(FFile* file);
  virtual CString GetKey() const;
  virtual CString GetCode() const;

  BOOL Store(FFile* file, BYTE* address) { return StoreParts(file) && StoreFixed(address); }
  // +1 when this key is empty or sorts after the key, 0 when equal, -1 when before (byte order).
  int CompareKeyText(const CString& key) const;
  int CompareKey(const FRecord* other) const;
  // The record number for the ID column, with the integer picture; other columns as any entity.
  FDecimal* GetDecimal(int columnCode) const override;
  // The record number and the quoted key and code.
  CString Describe() const override;
  // Traces the description.
  CString Dump(const CString& detail) override;

 private:
  LONG recordNumber_;
  LONG field2_ = 0;
  LONG field3_ = 0;
};

class FRecordTable : public FContainer {
 public:
  // Table flags.
  static constexpr DWORD kUniqueKeys = 0x4;
  // Options of AddRecord.
  enum { kConfirmReplace = 1, kRemoveCurrent = 2, kCallBeforeWrite = 4 };
  // Last results.
  enum { kResultFailed = -2, kResultNothing = 0, kResultInserted = 1, kResultReplaced = 2 };
  // The software level of a new table: 2.3.0.
  static constexpr DWORD kNewSoftLevel = 0x00020300;

  FRecordTable(int typeCode, LONG recordLength, const CString& path);
  ~FRecordTable() override;
  FRecordTable(const FRecordTable&) = delete;
  FRecordTable& operator=(const FRecordTable&) = delete;

  virtual WORD GetKeyCode() const = 0;
  virtual CString GetDefaultHighKey() const = 0;
  virtual FRecordBlock* MakeBlock(const FRecordBlock* templateBlock, LONG position) = 0;
  virtual void BeforeWrite();
  virtual FObject* FindByText(const CString& text);
  virtual FRecord* MakeRecord(const CTableCursor* cursor, int flag);

  // Records per block for the file type's block size: rounded, halves away from zero.
  static SHORT ComputeSlots(int typeCode, LONG recordLength);

  WORD GetFormatLevel() const { return formatLevel_; }
  void SetFormatLevel(WORD level) { formatLevel_ = level; }
  DWORD GetSoftLevel() const { return softLevel_; }
  SHORT GetSlots() const { return slots_; }
  LONG GetRecordLength() const { return recordLength_; }
  DWORD GetFlags() const { return flags_; }
  void SetFlags(DWORD flags) { flags_ = flags; }
  bool HasUniqueKeys() const { return (flags_ & kUniqueKeys) != 0; }
  WORD GetLayoutVersion() const { return layoutVersion_; }
  void SetLayoutVersion(WORD version) { layoutVersion_ = version; }
  LONG GetLastResult() const { return lastResult_; }
  CTableCursor* GetCursor() { return cursor_.get(); }

  // The block list, in chain order.
  int GetBlockCount() const { return static_cast<int>(blocks_.size()); }
  FRecordBlock* GetBlockAt(int i) const;
  int IndexOfBlock(const FRecordBlock* block) const;
  FRecordBlock* GetFirstBlock() const { return GetBlockAt(0); }
  FRecordBlock* GetLastBlock() const { return GetBlockAt(GetBlockCount() - 1); }
  // Takes block i out of the list and deletes it (during a change, once the change is over); the
  // own cursor is unpositioned when it stood there.
  void DeleteBlockAt(int i);
  // A new empty block at the end of the chain, not yet in the file; none when it cannot be made.
  FRecordBlock* AddEmptyBlock() { return AppendNewBlock(); }

  // Takes levels and the header of an opened file; a header that cannot describe a block is
  // refused as corrupt data.
  BOOL TakeHeader(FBlockedFile* file);
  // Reads the chain of an opened file. Links and counts are checked before they are used: a link
  // outside the file's blocks, of another length, or back to a block already read, is corrupt data.
  BOOL ReadBlocks(FBlockedFile* file);
  // Writes the changed blocks so that the chain in the file stays whole at every step: new blocks
  // are appended before any link points at them, and blocks are rewritten in place only once
  // every append has succeeded. On failure the blocks in memory are as they were before.
  BOOL WriteBlocks(FBlockedFile* file);
  BOOL LoadRecord(FRecord* record);
  // One more record at the table's end, counted in at once, whose bytes the caller writes into
  // the block's last record (GetLastRecord) before anything reads the table: an importer builds
  // its record in place, with no staging copy. The block (the last, or a new one when the last is
  // full); null when none could take it (reported).
  FRecordBlock* AppendRecordSlot();
  // AppendRecordSlot's way when the last block has a free slot; null, and no slot taken, when
  // there is no last block or it is full.
  FRecordBlock* TakeSlotInLastBlock();
  // Makes at once the blocks that appending this many records with LoadRecord will fill (an
  // importer knows its file's size), so that appending allocates nothing. Their bytes are cut
  // from one allocation that the table keeps until it is deleted. The blocks not filled stay
  // outside the chain until ReleaseReserve drops them.
  void ReserveRecords(LONG records);
  void ReleaseReserve() { reserve_.clear(); }
  int GetReservedBlockCount() const { return static_cast<int>(reserve_.size()); }
  void RefreshBlocks();
  void DetachBlocks();
  void ClearBlocks();
  LONG CountRecords() const;
  // The index of the block that holds record number (1-based; a number below 1 gives the first
  // block); -1 past the last record. Blocks without records are passed over.
  int FindBlockOfRecord(LONG number) const;
  // The records of the blocks before block i.
  LONG CountRecordsBefore(int i) const;

  // While one lives, the changing operations share one opening of the table's file instead of
  // opening it and checking its header each (a merge inserts record after record); each change
  // is still written at once. Whatever else opens the file meanwhile calls CloseKeptFile first.
  class KeepFileOpen {
   public:
    explicit KeepFileOpen(FRecordTable* table);
    ~KeepFileOpen();
    KeepFileOpen(const KeepFileOpen&) = delete;
    KeepFileOpen& operator=(const KeepFileOpen&) = delete;

   private:
    FRecordTable* table_;
    bool outer_;
  };
  void CloseKeptFile();

  // Changes made while one lives are one change of the table, in memory and in its file (kept
  // open meanwhile): all of them stay when it is finished with success, none otherwise, nor
  // when a program that ended part way left them unfinished (a merge).
  class ChangeTogether {
   public:
    explicit ChangeTogether(FRecordTable* table);
    ~ChangeTogether();
    ChangeTogether(const ChangeTogether&) = delete;
    ChangeTogether& operator=(const ChangeTogether&) = delete;
    // The result passed through; a success whose commit fails gives 0.
    BOOL Finish(BOOL result);

   private:
    KeepFileOpen keep_;
    std::unique_ptr<FRecordTableChange> change_;
  };

  // A table whose file another program may change too (the logbook, the waypoints): before each
  // change the file's stamp is compared with the one taken when the table last read or wrote
  // it, and a file changed elsewhere is refused (E0381) rather than written over.
  void WatchForOtherWriters() { watchOtherWriters_ = true; }
  // The path the table's messages name from now on, where that is not its file (a table filled
  // in a save's work file stands for the file the pilot chose).
  void NameInMessages(const CString& path) { shownPath_ = path; }
  CString GetPathInMessages() const { return shownPath_.IsEmpty() ? GetPathName() : shownPath_; }
  // A table loaded from a damaged file holds what was intact and refuses changes (E0384) until
  // it is written to a file of its own.
  // ReadBlocks sets it when the chain breaks after blocks were read; the owner that keeps them
  // shows W0383 (ShowDamagedReadOnly), naming the file and what was kept.
  bool IsReadOnly() const { return readOnly_; }
  void ShowDamagedReadOnly() const;

  // Changing operations leave the table in memory as it was when they fail, as its file is.
  BOOL AddRecord(FRecord* record, int options);
  BOOL UpdateRecord(FRecord* record);
  BOOL DeleteRecord(LONG recordNumber);
  BOOL InsertRecord(FFile* file, FRecord* record);
  BOOL SplitBlock(FRecordBlock* block);
  void RemoveCurrent();
  BOOL ConfirmReplace(FRecord* record);

  // Writes the table's report (header fields, counts, every block's records) to the report
  // file; the width used.
  int WriteTableReport();

  BOOL GoToRecord(LONG number);
  BOOL FindKey(const CString& key, int length);
  FRecord* MakeCurrentRecord(int flag);

 private:
  friend class FRecordTableChange;
  class OpenedFile;

  friend class FRecordBlock;

  // Zero-filled bytes for a block being made by ReserveRecords; none outside it or once the
  // slab is used up.
  BYTE* TakeSlabBytes(LONG count);
  // Before a block changes in the open change, if any.
  void KeepBlock(FRecordBlock* block);
  BOOL WriteChangedBlocks(FBlockedFile* file);
  // WriteChangedBlocks's work, on the blocks noted unwritten when they are known, else on all.
  BOOL WriteNotedOrAllBlocks(FBlockedFile* file);
  // The open change's journal kept by the file's writes; nothing outside a change.
  void AttachJournal(FBlockedFile* file);
  // The open change's end in the file: its journal committed or rolled back. The commit's result.
  BOOL EndJournal(BOOL commit);
  // Why a change must not write the file just opened, shown; false when it may.
  bool RefusesChange(const FBlockedFile& file) const;
  void TakeStamp() { stamp_ = platform::GetFileStamp(GetPathName()); }
  // A new block of the table's class (slots from the template) that has its buffer; none
  // when it cannot be made.
  std::unique_ptr<FRecordBlock> MakeEmptyBlock(const FRecordBlock* templateBlock);
  // The same, recorded as made in the open change, if any.
  std::unique_ptr<FRecordBlock> MakeBufferedBlock(const FRecordBlock* templateBlock);
  FRecordBlock* AppendNewBlock();
  // The block append(block) put the record into: the last one, or a new one appended after it
  // when the last is full; null when none could take it (reported, with the record's description).
  template <typename Append>
  FRecordBlock* AppendAtEnd(const Append& append, const FRecord* record);
  // AppendAtEnd's way when the last block cannot take the record: kept apart so that the common
  // case stays a few instructions.
  template <typename Append>
  FRecordBlock* AppendInNewBlock(const Append& append, const FRecord* record);
  // AppendRecordSlot's way when the last block is full or there is none.
  [[gnu::noinline]] FRecordBlock* AppendSlotInNewBlock();
  // The own cursor told of the record just appended in block, counted on rather than recounted
  // (appending is the hot path of every import); gives the block.
  FRecordBlock* CountedIn(FRecordBlock* block) {
    cursor_->CountAppended();
    assert(cursor_->GetCount() == CountRecords());
    return block;
  }
  // A reserved block when one is left, else a new one; none when it cannot be made.
  std::unique_ptr<FRecordBlock> TakeNewBlock();
  // Removes the record that stood at number moved before the insert that left the own cursor on
  // its successor; the own cursor stays on the successor.
  void RemoveMovedRecord(LONG moved);
  // The inserted block; none when block is not in the list.
  FRecordBlock* InsertBlockAfter(FRecordBlock* block, std::unique_ptr<FRecordBlock> newBlock);

  WORD formatLevel_ = 0;
  DWORD softLevel_ = kNewSoftLevel;
  SHORT slots_;
  LONG recordLength_;
  DWORD flags_ = 0;
  WORD layoutVersion_ = 0;
  // The reservations' bytes (storage/record_slabs.h), given back when the table goes; declared
  // before the blocks that point into them.
  struct Slabs {
    Slabs() = default;
    Slabs(const Slabs&) = delete;
    Slabs& operator=(const Slabs&) = delete;
    ~Slabs();
    std::vector<FRecordSlab> held;
  };
  Slabs slabs_;
  BYTE* slabNext_ = nullptr;
  BYTE* slabEnd_ = nullptr;
  std::vector<std::unique_ptr<FRecordBlock>> blocks_;
  // The records up to and with each block, so that a record is found by its number without
  // walking the blocks: made when asked for, and forgotten whenever the block list or a block's
  // count changes.
  const std::vector<LONG>& RecordEnds() const;
  // Whenever the block list changes, or blocks are taken back: the ends, and which blocks the
  // next write must look at (then all of them).
  void ForgetRecordEnds() {
    recordEndsKnown_ = false;
    unwrittenKnown_ = false;
  }
  // The ends from the block's on moved by the change of its count, when they are known: an
  // insert into one of thousands of blocks does not count them all again.
  void CountChangedIn(const FRecordBlock* block, int change);
  mutable std::vector<LONG> recordEnds_;
  mutable bool recordEndsKnown_ = false;
  // The blocks that stopped being written since a write left every block of the list written
  // (unwrittenKnown_), so that a write after one insert into thousands of blocks looks at those.
  void NoteUnwritten(FRecordBlock* block) {
    if (unwrittenKnown_) unwritten_.push_back(block);
  }
  // The list's indices of the noted blocks, ascending, each once.
  std::vector<int> NotedIndices() const;
  std::vector<FRecordBlock*> unwritten_;
  bool unwrittenKnown_ = false;
  // Empty blocks made ahead of the appends; the last is taken first.
  std::vector<std::unique_ptr<FRecordBlock>> reserve_;
  std::unique_ptr<CTableCursor> cursor_;
  LONG lastResult_ = kResultNothing;
  FRecordTableChange* change_ = nullptr;
  // The kept opening while a KeepFileOpen lives, once a change has opened it; null otherwise.
  std::unique_ptr<FBlockedFile>* KeptFile();
  bool keepFile_ = false;
  std::unique_ptr<FBlockedFile> keptFile_;
  std::unique_ptr<FRecordJournal> journal_;
  platform::FileStamp stamp_;
  CString shownPath_;
  bool watchOtherWriters_ = false;
  bool readOnly_ = false;
};

// The slot's way inline, as AppendAtEnd takes it: every fix an importer reads comes through here.
inline LONG FRecordBlock::GetRecordLength() const { return table_ ? table_->GetRecordLength() : 0; }

inline BYTE* FRecordBlock::GetFreeSlot() const {
  // A block with bytes has its table: without one there is no record length to make them for.
  if (!bytes_ || count_ >= slots_) return nullptr;
  return bytes_ + FRecordBlockHeader::kStoredLength + count_ * table_->GetRecordLength();
}

inline void FRecordBlock::CountAppended(BYTE* at) {
  // SetCount's work, for a block that has bytes and so its table.
  ++count_;
  table_->ForgetRecordEnds();
  PutLe16(bytes_ + FRecordBlockHeader::kLinkLength, static_cast<WORD>(count_));
  // What Refresh gives, for a block that only grew at its end, without AddressRecord's checks
  // again on every append.
  firstRecord_ = bytes_ + FRecordBlockHeader::kStoredLength;
  lastRecord_ = at;
  written_ = 0;
}

inline BYTE* FRecordBlock::TakeFreeSlot() {
  BYTE* at = GetFreeSlot();
  if (at) CountAppended(at);
  return at;
}

inline FRecordBlock* FRecordTable::TakeSlotInLastBlock() {
  lastResult_ = kResultNothing;
  FRecordBlock* last = blocks_.empty() ? nullptr : blocks_.back().get();
  if (!last || !last->TakeFreeSlot()) return nullptr;
  return CountedIn(last);
}

inline FRecordBlock* FRecordTable::AppendRecordSlot() {
  if (FRecordBlock* last = TakeSlotInLastBlock()) return last;
  return AppendSlotInNewBlock();
}
