#pragma once
// Record blocks: the fixed-length blocks of a keyed record table. A block holds up to a fixed
// number of fixed-length records behind a 10-byte head (the link to the next block of the
// chain and the count of records in use); the bytes are the same in memory and in the file.
#include <vector>

#include "foundation/block_buffer.h"
#include "foundation/object.h"

class FFile;
class FImportStatus;
class FRecord;
class FRecordTable;

// The head of a record block: the link to the next block {key code, block length, position}
// and the count of records in use. Stored as 10 little-endian bytes; the link alone as 8.
class FRecordBlockHeader {
 public:
  static constexpr int kLinkLength = 8;
  static constexpr int kStoredLength = 10;

  FRecordBlockHeader() = default;
  FRecordBlockHeader(WORD keyCode, WORD length, LONG position, SHORT count = 0)
      : keyCode_(keyCode), length_(length), position_(position), count_(count) {}
  explicit FRecordBlockHeader(const BYTE* bytes) { LoadFrom(bytes); }

  WORD GetKeyCode() const { return keyCode_; }
  WORD GetLength() const { return length_; }
  LONG GetPosition() const { return position_; }
  SHORT GetCount() const { return count_; }

  void StoreLinkTo(BYTE* bytes) const;
  void StoreTo(BYTE* bytes) const;
  void LoadLinkFrom(const BYTE* bytes);
  void LoadFrom(const BYTE* bytes);

 private:
  WORD keyCode_ = 0;
  WORD length_ = 0;
  LONG position_ = -1;
  SHORT count_ = 0;
};

class FRecordBlock : public FObject {
 public:
  // What the next store into a slot does.
  enum { kStoreFailed = -2, kStoreNothing = 0, kStoreInsert = 1, kStoreReplace = 2 };
  // The slot result of a failed insert.
  static constexpr int kNoSlot = -99;
  // The width of the table report the blocks write into.
  static constexpr int kReportWidth = 112;

  FRecordBlock(FRecordTable* table, const FRecordBlock* templateBlock, LONG position);
  ~FRecordBlock() override = default;
  FRecordBlock(const FRecordBlock&) = delete;
  FRecordBlock& operator=(const FRecordBlock&) = delete;

  FRecordTable* GetTable() const { return table_; }
  LONG GetSlots() const { return slots_; }
  SHORT GetCount() const { return count_; }
  bool IsFull() const { return count_ >= slots_; }
  LONG GetPosition() const { return position_; }
  BOOL IsWritten() const { return written_; }
  void ClearWritten() { MarkUnwritten(); }
  // The place a new block will be appended at, given before any block is written, so that the
  // block before it can link to it.
  void PlaceAt(LONG position) {
    position_ = position;
    MarkUnwritten();
  }
  int GetPendingStore() const { return pendingStore_; }
  // The last record's key; the table's default high key while the block holds no record. Made
  // when asked for, so that appending a record makes no key.
  CString GetHighKey() const;
  bool HasBuffer() const { return bytes_ != nullptr; }
  const BYTE* GetBytes() const { return bytes_; }
  BYTE* GetFirstRecord() const { return firstRecord_; }
  BYTE* GetLastRecord() const { return lastRecord_; }

  BYTE* AddressRecord(int i) const;
  // The slot of an address inside the records in use; -1 when it is none of them.
  int FindSlot(const BYTE* address) const;
  LONG GetByteLength() const;
  FRecordBlockHeader MakeLink() const;
  FRecordBlock* GetPreviousBlock() const;
  FRecordBlock* GetNextBlock() const;
  LONG GetLinkPosition(const FFile* file) const;
  LONG GetNextPosition() const;

  // Reads the block at its position. A stored count outside 0..slots is refused as corrupt data.
  BOOL Read(FFile* file);
  // Stores the block, appended when it has no position yet, with the link to the next block,
  // which must have its place already; the link that points at this block is the table's to write.
  BOOL Write(FFile* file);
  // The block's bytes, place and written flag, so that a change the file refused can be taken back.
  struct Saved {
    LONG position = -1;
    BOOL written = 0;
    std::vector<BYTE> bytes;
  };
  Saved Save() const;
  void Restore(const Saved& saved);
  // Appends the record after the last one (StoreFixed writes it); false when the block is full or
  // has no bytes.
  BOOL AppendRecord(FRecord* record);
  // Counts in one more record at the free slot and gives it, for the caller to write the record's
  // bytes into at once; null when the block is full or has no bytes.
  BYTE* TakeFreeSlot();
  int InsertRecord(FFile* file, FRecord* record);
  int FindInsertPosition(FRecord* record);
  BOOL StoreRecord(FFile* file, FRecord* record, BYTE* address);
  BOOL ReplaceRecordAt(FFile* file, FRecord* record, BYTE* address);
  BOOL RemoveRecordAt(BYTE* address);
  BYTE* OpenGap(int i);
  void ShiftDown(BYTE* address, int n);
  void ClearFreeSlots();
  // The slot of the key; -1 when it may be in a later block (after the high key, or any miss of a
  // search regardless of case), -2 when absent from the table.
  int FindKey(const CString& key, int length, BOOL caseSensitive) const;
  BOOL DistributeRecords(FRecordBlock* newBlock, BOOL isLast);

  // Adds the block's lines to the table report: slots, count, position and high key, then every
  // record as hexadecimal and characters.
  using FObject::Report;
  virtual void Report(FImportStatus* report);
  // Traces the block: summary, members, table and buffer.
  CString Dump(const CString& detail) override;
  virtual void Refresh();
  virtual void Detach();
  virtual CString GetRecordKey(int i) const;
  virtual CString GetRecordCode(int i) const;
  CString Describe() const override;

 protected:
  // The text of a fixed-width field of record i, up to its first NUL.
  CString GetRecordText(int i, int offset, int width) const;

 private:
  LONG GetRecordLength() const;
  void SetCount(int count);
  // Written no more since its last write: the table is told, so that its next write need not
  // look at every block.
  void MarkUnwritten();
  // The slot after the last record; null when the block is full or has no bytes.
  BYTE* GetFreeSlot() const;
  // Counts in the record just written at the free slot.
  void CountAppended(BYTE* at);

  FRecordTable* table_;
  LONG slots_ = 0;
  SHORT count_ = 0;
  LONG position_;
  BOOL written_ = 0;
  int pendingStore_ = kStoreNothing;
  // The block's bytes: its own, or cut from its table's slab when it was made by a reservation.
  BYTE* bytes_ = nullptr;
  FBuffer ownBytes_;
  BYTE* firstRecord_ = nullptr;
  BYTE* lastRecord_ = nullptr;
};

// Walks a table's block list.
class FRecordBlockCursor {
 public:
  explicit FRecordBlockCursor(FRecordTable* table) : table_(table) {}
  virtual ~FRecordBlockCursor() = default;
  FRecordTable* GetTable() const { return table_; }
  FRecordBlock* GetBlock() const;
  // The block after the current one, without moving; null at the end.
  FRecordBlock* PeekNext() const;
  // Steps onto the next block (the first from the start); null past the last.
  FRecordBlock* Next();
  void Reset() { index_ = -1; }
  // Stops on the block that should take the record's key; false only without table or record.
  BOOL FindBlockFor(FRecord* record);

 protected:
  FRecordTable* table_;
  int index_ = -1;
};

// Walks a table's block list and may take blocks out of it.
class FRecordBlockUpdator : public FRecordBlockCursor {
 public:
  using FRecordBlockCursor::FRecordBlockCursor;
  // Removes the current block from the list and deletes it. The cursor steps back, so that
  // Next goes on with the block that followed.
  BOOL DeleteCurrent();
};
