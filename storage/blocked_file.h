#pragma once
// FBlockedFile: a block file that holds one keyed record table. After the preamble comes a
// 34-byte header describing the records and heading the chain of record blocks; an optional
// table of eight anchors heads further chains (anchor 1: the record formats).
#include "foundation/binary_file.h"

class FRecordJournal;
class FRecordTable;

class FBlockedFile : public FBinaryFile {
 public:
  static constexpr int kHeaderLength = 34;
  static constexpr int kAnchorCount = 8;
  static constexpr int kChainHeadOffset = 26;
  // The largest record block a link can describe: its length is stored in 16 bits.
  static constexpr LONG kMaxBlockLength = 65535;

  explicit FBlockedFile(FRecordTable* table);
  ~FBlockedFile() override;

  // Header fields as they stand in memory.
  SHORT GetSlots() const { return slots_; }
  SHORT GetRecordLength() const { return recordLength_; }
  DWORD GetTableFlags() const { return flags_; }
  WORD GetLayoutVersion() const { return layoutVersion_; }
  LONG GetAnchorTablePosition() const { return anchorTablePosition_; }
  LONG GetHeaderPosition() const { return headerPosition_; }

  BOOL CreateWithHeader();
  // Made by this opening: none of its bytes were there before it, so none need keeping.
  bool IsMadeByThisOpening() const { return made_; }
  // Opens for update (or only for reading) and reads the header. A header whose slots and
  // record length cannot describe a block is refused as corrupt data (the file is closed). On an
  // open for update, a journal left beside the file by a change that never ended is rolled back
  // first; one that cannot be is E0385.
  BOOL OpenWithHeader(BOOL forUpdate = TRUE);
  // The open found a journal that a change under way holds (this program's own, or another's).
  bool FoundBusyJournal() const { return busyJournal_; }

  // The journal that keeps what this file's writes replace, while a change is under way.
  void SetJournal(FRecordJournal* journal) { journal_ = journal; }
  FRecordJournal* GetJournal() const { return journal_; }
  // The handle under the file, through which its journal restores or flushes it.
  platform::CFile& GetDataHandle() { return GetHandle(); }
  void Close() override;
  LONG GetChainHeadPosition() const { return headerPosition_ + kChainHeadOffset; }

  // Appends the anchor table, rewrites the header that names it and stores the owner's record
  // formats in the chain of anchor 1.
  BOOL WriteAnchors();
  // Reads the anchor table and the stored formats; a file without anchor table gets one.
  BOOL ReadAnchors();
  LONG GetAnchor(int k) const override;
  FContainer* GetOwner() const override;

  // True when slots and record length give a block a link can describe.
  static bool IsBlockShapeValid(LONG slots, LONG recordLength);

 protected:
  BOOL BeforeWriteAt(LONGLONG position, int count) override;

 private:
  void StoreHeader(BYTE* bytes) const;
  void LoadHeader(const BYTE* bytes);
  BOOL LoadAnchors();

  FRecordTable* table_;
  SHORT slots_ = 0;
  SHORT recordLength_ = 0;
  DWORD flags_ = 0;
  WORD layoutVersion_ = 0;
  LONG reserved1_ = 0;
  LONG reserved2_ = 0;
  LONG anchorTablePosition_ = 0;
  BYTE chainHead_[8] = {};
  LONG headerPosition_ = -1;
  FBlockHeader32 anchors_[kAnchorCount];
  FRecordJournal* journal_ = nullptr;
  bool busyJournal_ = false;
  bool made_ = false;
};
