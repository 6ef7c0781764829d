#include "storage/record_table.h"

#include <algorithm>
#include <cassert>
#include <set>
#include <string>

#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/file.h"
#include "foundation/file_definitions.h"
#include "foundation/reporting.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/storage_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "storage/blocked_file.h"
#include "storage/record_journal.h"
#include "storage/record_table_change.h"
#include "storage/storage_describers.h"
#include "storage/string_ids.h"

// ---- FRecord

FRecord& FRecord::operator=(const FRecord& other) {
  if (this != &other) {
    Id = other.Id;
    Name = other.Name;
    recordNumber_ = other.recordNumber_;
  }
  return *this;
}

BOOL FRecord::StoreFixed(BYTE*) { return 0; }
BOOL FRecord::StoreParts(FFile*) { return 1; }
BOOL FRecord::LoadParts(FFile*) { return 1; }
CString FRecord::GetKey() const { return CString(); }
CString FRecord::GetCode() const { return CString(); }

FDecimal* FRecord::GetDecimal(int columnCode) const {
  if (columnCode != kColumnId) return FEntity::GetDecimal(columnCode);
  return new FDecimal(FDecimal::FromInt(recordNumber_, 0, CString(), kIntegerPicture));
}

int FRecord::CompareKeyText(const CString& key) const {
  const CString own = GetKey();
  if (own.IsEmpty()) return 1;
  const int order = own.Compare(key);
  return order > 0 ? 1 : (order < 0 ? -1 : 0);
}

int FRecord::CompareKey(const FRecord* other) const {
  if (!other) {
    ReportLogic("Rec:CmpKey:E001", StrDescribeRecordFields(*this));
    return -1;
  }
  return CompareKeyText(other->GetKey());
}

// ---- FRecordTable

// The table's file opened for an update, closed on every way out; while the table keeps its
// file (kept given), the kept opening serves, and a new one is kept once its change succeeded. A
// change that fails closes the kept one, so the next opens the file and reads its header afresh.
class FRecordTable::OpenedFile {
 public:
  // A file just opened that the table must not write (another writer, damage) is refused; the
  // file goes to the change's journal.
  explicit OpenedFile(FRecordTable* table) : kept_(table->KeptFile()) {
    if (kept_ && *kept_) {
      file_ = kept_->get();
    } else {
      own_ = std::make_unique<FBlockedFile>(table);
      if (own_->OpenWithHeader() && !table->RefusesChange(*own_)) file_ = own_.get();
    }
    table->AttachJournal(file_);
  }
  ~OpenedFile() {
    if (own_) {
      if (kept_ && succeeded_ && file_) {
        *kept_ = std::move(own_);
      } else if (own_->IsOpen()) {
        own_->Close();
      }
    } else if (kept_ && *kept_ && !succeeded_) {
      (*kept_)->Close();
      kept_->reset();
    }
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  // Null when the file could not be opened.
  FBlockedFile* Get() const { return file_; }
  BOOL Finish(BOOL result) {
    succeeded_ = result != 0;
    return result;
  }

 private:
  std::unique_ptr<FBlockedFile>* kept_;
  std::unique_ptr<FBlockedFile> own_;
  FBlockedFile* file_ = nullptr;
  bool succeeded_ = false;
};


FRecordTable::FRecordTable(int typeCode, LONG recordLength, const CString& path)
    : FContainer(typeCode, CString(), nullptr),
      slots_(ComputeSlots(typeCode, recordLength)),
      recordLength_(recordLength) {
  SetPathName(path);
  Id = typeCode;
  cursor_ = std::make_unique<CTableCursor>(this, 0);
}

// The cursor goes first: it points into the blocks.
FRecordTable::~FRecordTable() {
  CloseKeptFile();
  cursor_.reset();
}

FRecordTable::KeepFileOpen::KeepFileOpen(FRecordTable* table) : table_(table), outer_(table && !table->keepFile_) {
  if (outer_) table_->keepFile_ = true;
}

FRecordTable::KeepFileOpen::~KeepFileOpen() {
  if (!outer_) return;
  table_->keepFile_ = false;
  table_->CloseKeptFile();
}

void FRecordTable::CloseKeptFile() {
  if (keptFile_ && keptFile_->IsOpen()) keptFile_->Close();
  keptFile_.reset();
}

std::unique_ptr<FBlockedFile>* FRecordTable::KeptFile() { return keepFile_ ? &keptFile_ : nullptr; }

FRecordTable::ChangeTogether::ChangeTogether(FRecordTable* table)
    : keep_(table), change_(table ? std::make_unique<FRecordTableChange>(table) : nullptr) {}

FRecordTable::ChangeTogether::~ChangeTogether() = default;

BOOL FRecordTable::ChangeTogether::Finish(BOOL result) { return change_ ? change_->Finish(result) : result; }

void FRecordTable::AttachJournal(FBlockedFile* file) {
  // A file this opening made is put in place (or dropped) by its maker once whole: a journal
  // would keep nothing of anyone's, and be left beside it by a program ended part way.
  if (!change_ || !file || file->IsMadeByThisOpening()) return;
  if (!journal_) journal_ = std::make_unique<FRecordJournal>(file->GetPath(), file->GetPathInMessages());
  journal_->Attach(file);
}

BOOL FRecordTable::EndJournal(BOOL commit) {
  if (!journal_) return commit;
  const BOOL result = commit ? journal_->Commit() : journal_->RollBack();
  journal_.reset();
  TakeStamp();
  return commit && result;
}

bool FRecordTable::RefusesChange(const FBlockedFile& file) const {
  UINT refusal = 0;
  if (readOnly_)
    refusal = kIdsReadOnlyDamaged;
  else if (file.FoundBusyJournal() && !(journal_ && journal_->HasEntries()))
    refusal = kIdsChangeUnderWay;
  else if (watchOtherWriters_ && stamp_.IsKnown() && platform::GetFileStamp(GetPathName()) != stamp_)
    refusal = kIdsChangedByOtherWriter;
  if (refusal) FMessage::WithArgument(refusal, GetPathInMessages()).ShowWarning();
  return refusal != 0;
}

SHORT FRecordTable::ComputeSlots(int typeCode, LONG recordLength) {
  const FFileDefinitions* table = GetFileDefinitions();
  if (!table || recordLength <= 0) return 0;
  const LONG room = table->GetBlockSize(typeCode) - 10;
  if (room <= 0) return 0;
  return static_cast<SHORT>((2 * room + recordLength) / (2 * recordLength));
}

void FRecordTable::BeforeWrite() {}
FObject* FRecordTable::FindByText(const CString&) { return nullptr; }
FRecord* FRecordTable::MakeRecord(const CTableCursor*, int) { return nullptr; }

FRecordBlock* FRecordTable::GetBlockAt(int i) const {
  return i >= 0 && i < GetBlockCount() ? blocks_[static_cast<size_t>(i)].get() : nullptr;
}

int FRecordTable::IndexOfBlock(const FRecordBlock* block) const {
  const auto at = std::find_if(blocks_.begin(), blocks_.end(),
                               [block](const std::unique_ptr<FRecordBlock>& held) { return held.get() == block; });
  return at == blocks_.end() ? -1 : static_cast<int>(at - blocks_.begin());
}

BOOL FRecordTable::TakeHeader(FBlockedFile* file) {
  if (!file) return 0;
  if (!FBlockedFile::IsBlockShapeValid(file->GetSlots(), file->GetRecordLength())) {
    CString detail;
    detail.Format("slots %d length %d", file->GetSlots(), file->GetRecordLength());
    ReportCorrupt("RecTbl:TakeHdr:E001", detail, file);
    return 0;
  }
  formatLevel_ = file->GetFormatVersion();
  softLevel_ = file->GetSoftLevel();
  slots_ = file->GetSlots();
  recordLength_ = file->GetRecordLength();
  flags_ = file->GetTableFlags();
  layoutVersion_ = file->GetLayoutVersion();
  return 1;
}

void FRecordTable::ClearBlocks() {
  cursor_->Unposition(0);
  blocks_.clear();
  ForgetRecordEnds();
  cursor_->RefreshCount();
}

BOOL FRecordTable::ReadBlocks(FBlockedFile* file) {
  ClearBlocks();
  if (!file) return 0;
  BYTE bytes[FRecordBlockHeader::kLinkLength];
  if (!file->ReadAt(file->GetChainHeadPosition(), bytes, sizeof bytes)) return 0;
  FRecordBlockHeader link;
  link.LoadLinkFrom(bytes);
  LONG position = link.GetPosition();
  const LONG firstBlockPosition = file->GetHeaderPosition() + FBlockedFile::kHeaderLength;
  std::set<LONG> visited;
  BOOL result = 1;
  while (position != -1) {
    std::unique_ptr<FRecordBlock> block(MakeBlock(nullptr, position));
    if (!block) {
      result = 0;
      break;
    }
    // The link is checked before it is followed: a block of this table's length, behind the
    // header, not read before (a loop would never end).
    const char* site = nullptr;
    if (position < firstBlockPosition || link.GetLength() != block->GetByteLength())
      site = "RecTbl:RdBlks:E001";
    else if (!visited.insert(position).second)
      site = "RecTbl:RdBlks:E002";
    if (site) {
      CString detail;
      detail.Format("link length %u blocks read %d at ", link.GetLength(), GetBlockCount());
      ReportCorrupt(site, detail + StrTraceHex(static_cast<DWORD>(position)), file);
      result = 0;
      break;
    }
    if (!block->Read(file)) {
      result = 0;
      break;
    }
    link.LoadLinkFrom(block->GetBytes());
    blocks_.push_back(std::move(block));
    ForgetRecordEnds();
    position = link.GetPosition();
  }
  cursor_->RefreshCount();
  readOnly_ = !result && !blocks_.empty();
  TakeStamp();
  return result;
}

void FRecordTable::ShowDamagedReadOnly() const {
  FMessage::WithTwoArguments(kIdsDamagedReadOnly, GetPathInMessages(), CString(std::to_string(CountRecords()))).ShowWarning();
}

void FRecordTable::KeepBlock(FRecordBlock* block) {
  if (change_) change_->Keep(block);
}

BOOL FRecordTable::WriteBlocks(FBlockedFile* file) {
  FRecordTableChange change(this);
  AttachJournal(file);
  return change.Finish(WriteChangedBlocks(file));
}

std::vector<int> FRecordTable::NotedIndices() const {
  std::vector<int> indices;
  for (const FRecordBlock* block : unwritten_)
    if (const int i = IndexOfBlock(block); i >= 0) indices.push_back(i);
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  return indices;
}

BOOL FRecordTable::WriteChangedBlocks(FBlockedFile* file) {
  const BOOL written = WriteNotedOrAllBlocks(file);
  // Every block of the list is written: from here on, the blocks that change are noted. A write
  // that failed part way leaves blocks of either kind: the next looks at all.
  unwritten_.clear();
  unwrittenKnown_ = written != 0;
  return written;
}

BOOL FRecordTable::WriteNotedOrAllBlocks(FBlockedFile* file) {
  // Only the blocks noted unwritten need a look, unless one of them is an empty block that
  // leaves the chain: then, as when nothing was noted, every block.
  bool noted = unwrittenKnown_;
  std::vector<int> indices = noted ? NotedIndices() : std::vector<int>();
  for (const int i : indices)
    if (noted && GetBlockAt(i)->GetCount() == 0 && i + 1 < GetBlockCount()) noted = false;
  const auto forEachIndex = [&](const auto& visit) {
    if (!noted) {
      for (int i = 0; i < GetBlockCount(); ++i) visit(i);
      return;
    }
    for (const int i : indices) visit(i);
  };
  const FRecordBlock* first = GetFirstBlock();
  const LONG headBefore = first ? first->GetPosition() : -1;
  // A block without records leaves the chain unless it is the last: the block before it links
  // past it. Its bytes stay in the file, unreferenced.
  FRecordBlockUpdator blocks(this);
  while (FRecordBlock* block = noted ? nullptr : blocks.Next()) {
    if (block->GetCount() != 0 || !blocks.PeekNext()) continue;
    if (FRecordBlock* previous = block->GetPreviousBlock()) {
      KeepBlock(previous);
      previous->ClearWritten();
      change_->GiveAway(previous);
    }
    blocks.DeleteCurrent();
  }
  // New blocks take their places at the end of the file in chain order, so that each can link to
  // the next, and are appended there; nothing in the file points at them until the block before
  // them is rewritten.
  std::vector<FRecordBlock*> placed;
  LONGLONG end = -1;
  bool failed = false;
  forEachIndex([&](int i) {
    FRecordBlock* block = GetBlockAt(i);
    if (failed || block->GetPosition() != -1) return;
    if (end < 0 && (!file || (end = file->SeekToEnd()) < 0)) {
      failed = true;
      return;
    }
    KeepBlock(block);
    block->PlaceAt(static_cast<LONG>(std::min(end, FFile::kMaxFileLength)));
    placed.push_back(block);
    end += block->GetByteLength();
    if (FRecordBlock* previous = GetBlockAt(i - 1)) {
      KeepBlock(previous);
      previous->ClearWritten();
    }
  });
  if (failed) return 0;
  // The blocks before those placed were noted meanwhile.
  if (noted) indices = NotedIndices();
  // A file that would pass its largest length refuses the first block beyond it.
  for (FRecordBlock* block : placed)
    if (!block->Write(file)) return 0;
  // Then in place: the blocks that take records, the chain head, the blocks that give records
  // away. A failure part way leaves a record twice in the file rather than nowhere.
  for (const bool giving : {false, true}) {
    first = GetFirstBlock();
    if (giving && first && first->GetPosition() != headBefore) {
      BYTE link[FRecordBlockHeader::kLinkLength];
      first->MakeLink().StoreLinkTo(link);
      if (!file || !file->WriteAt(first->GetLinkPosition(file), link, sizeof link)) return 0;
    }
    forEachIndex([&](int i) {
      FRecordBlock* block = GetBlockAt(i);
      if (failed || block->IsWritten() || change_->GivesAway(block) != giving) return;
      KeepBlock(block);
      if (!block->Write(file)) failed = true;
    });
    if (failed) return 0;
  }
  return 1;
}

void FRecordTable::DeleteBlockAt(int i) {
  FRecordBlock* block = GetBlockAt(i);
  if (!block) return;
  if (cursor_->GetBlock() == block) cursor_->Unposition(0);
  std::unique_ptr<FRecordBlock> taken = std::move(blocks_[static_cast<size_t>(i)]);
  blocks_.erase(blocks_.begin() + i);
  ForgetRecordEnds();
  if (change_) {
    // It goes back after the nearest block that was there before the change.
    FRecordBlock* previous = nullptr;
    for (int j = i - 1; j >= 0 && !previous; --j)
      if (!change_->IsMade(GetBlockAt(j))) previous = GetBlockAt(j);
    change_->Retire(std::move(taken), previous);
  }
  cursor_->RefreshCount();
}

std::unique_ptr<FRecordBlock> FRecordTable::MakeEmptyBlock(const FRecordBlock* templateBlock) {
  std::unique_ptr<FRecordBlock> block(MakeBlock(templateBlock, -1));
  if (block && !block->HasBuffer()) block.reset();
  return block;
}

std::unique_ptr<FRecordBlock> FRecordTable::MakeBufferedBlock(const FRecordBlock* templateBlock) {
  std::unique_ptr<FRecordBlock> block = MakeEmptyBlock(templateBlock);
  if (block && change_) change_->Made(block.get());
  return block;
}

FRecordBlock* FRecordTable::AppendNewBlock() {
  std::unique_ptr<FRecordBlock> block = TakeNewBlock();
  if (!block) return nullptr;
  blocks_.push_back(std::move(block));
  ForgetRecordEnds();
  return blocks_.back().get();
}

std::unique_ptr<FRecordBlock> FRecordTable::TakeNewBlock() {
  if (reserve_.empty()) return MakeBufferedBlock(nullptr);
  std::unique_ptr<FRecordBlock> block = std::move(reserve_.back());
  reserve_.pop_back();
  if (change_) change_->Made(block.get());
  return block;
}

FRecordTable::Slabs::~Slabs() {
  for (const FRecordSlab& slab : held) FRecordSlabs::Give(slab);
}

BYTE* FRecordTable::TakeSlabBytes(LONG count) {
  if (count <= 0 || !slabNext_ || slabEnd_ - slabNext_ < count) return nullptr;
  BYTE* bytes = slabNext_;
  slabNext_ += count;
  return bytes;
}

void FRecordTable::ReserveRecords(LONG records) {
  if (records <= 0 || slots_ <= 0) return;
  const FRecordBlock* tail = GetLastBlock();
  const LONG room = (tail ? slots_ - tail->GetCount() : 0) + slots_ * static_cast<LONG>(reserve_.size());
  if (records <= room) return;
  const size_t more = static_cast<size_t>((records - room + slots_ - 1) / slots_);
  blocks_.reserve(blocks_.size() + reserve_.size() + more);
  reserve_.reserve(reserve_.size() + more);
  // Without the slab each block makes its own bytes.
  const size_t blockLength = static_cast<size_t>(FRecordBlockHeader::kStoredLength + slots_ * recordLength_);
  if (recordLength_ > 0) {
    if (const FRecordSlab slab = FRecordSlabs::Take(more * blockLength); slab.bytes) {
      slabs_.held.push_back(slab);
      slabNext_ = slab.bytes;
      slabEnd_ = slab.bytes + more * blockLength;
    }
  }
  for (size_t i = 0; i < more; ++i) {
    std::unique_ptr<FRecordBlock> block = MakeEmptyBlock(nullptr);
    if (!block) break;
    reserve_.push_back(std::move(block));
  }
  slabNext_ = slabEnd_ = nullptr;
}

template <typename Append>
FRecordBlock* FRecordTable::AppendAtEnd(const Append& append, const FRecord* record) {
  FRecordBlock* last = blocks_.empty() ? nullptr : blocks_.back().get();
  if (!last || !append(*last)) {
    last = AppendInNewBlock(append, record);
    if (!last) return nullptr;
  }
  return CountedIn(last);
}

template <typename Append>
[[gnu::noinline]] FRecordBlock* FRecordTable::AppendInNewBlock(const Append& append, const FRecord* record) {
  if (blocks_.empty()) {
    if (!AppendNewBlock()) {
      ReportMemory("RecTbl:LoadRec:E001", StrDescribeRecordTableFields(*this));
      return nullptr;
    }
    if (append(*blocks_.back())) return blocks_.back().get();
  }
  std::unique_ptr<FRecordBlock> block = TakeNewBlock();
  if (!block) {
    ReportMemory("RecTbl:LoadRec:E002", StrDescribeRecordTableFields(*this));
    return nullptr;
  }
  if (!append(*block)) {
    ReportLogic("RecTbl:LoadRec:E003", StrJoin(StrDescribeRecordTableFields(*this), StrDescribeRecord(record)));
    return nullptr;
  }
  blocks_.push_back(std::move(block));
  ForgetRecordEnds();
  return blocks_.back().get();
}

BOOL FRecordTable::LoadRecord(FRecord* record) {
  lastResult_ = kResultNothing;
  if (!record) return 0;
  return AppendAtEnd([record](FRecordBlock& block) { return block.AppendRecord(record); }, record) != nullptr;
}

FRecordBlock* FRecordTable::AppendSlotInNewBlock() {
  FRecordBlock* block = AppendInNewBlock([](FRecordBlock& next) { return next.TakeFreeSlot() != nullptr; }, nullptr);
  return block ? CountedIn(block) : nullptr;
}

void FRecordTable::RefreshBlocks() {
  for (const auto& block : blocks_) block->Refresh();
}

void FRecordTable::DetachBlocks() {
  for (const auto& block : blocks_) block->Detach();
}

LONG FRecordTable::CountRecords() const {
  const std::vector<LONG>& ends = RecordEnds();
  return ends.empty() ? 0 : ends.back();
}

const std::vector<LONG>& FRecordTable::RecordEnds() const {
  if (!recordEndsKnown_) {
    recordEnds_.clear();
    LONG count = 0;
    for (const auto& block : blocks_) recordEnds_.push_back(count += block->GetCount());
    recordEndsKnown_ = true;
  }
  return recordEnds_;
}

void FRecordTable::CountChangedIn(const FRecordBlock* block, int change) {
  if (!recordEndsKnown_) return;
  // A block outside the list (reserved, retired, not yet inserted) counts in no end.
  const int i = IndexOfBlock(block);
  if (i < 0 || static_cast<std::size_t>(i) >= recordEnds_.size()) return;
  for (auto end = recordEnds_.begin() + i; end != recordEnds_.end(); ++end) *end += change;
}

int FRecordTable::FindBlockOfRecord(LONG number) const {
  // The first block whose records reach the number; a block without records never is, as the
  // one before it reaches as far.
  const std::vector<LONG>& ends = RecordEnds();
  const auto at = std::lower_bound(ends.begin(), ends.end(), number);
  return at == ends.end() ? -1 : static_cast<int>(at - ends.begin());
}

LONG FRecordTable::CountRecordsBefore(int i) const {
  const std::vector<LONG>& ends = RecordEnds();
  return i > 0 && i <= static_cast<int>(ends.size()) ? ends[static_cast<size_t>(i - 1)] : 0;
}

FRecordBlock* FRecordTable::InsertBlockAfter(FRecordBlock* block, std::unique_ptr<FRecordBlock> newBlock) {
  const int i = IndexOfBlock(block);
  if (i < 0) return nullptr;
  ForgetRecordEnds();
  return blocks_.insert(blocks_.begin() + i + 1, std::move(newBlock))->get();
}

BOOL FRecordTable::SplitBlock(FRecordBlock* block) {
  if (!block) {
    ReportLogic("RecTbl:SpltBlk:E001", StrDescribeRecordTableFields(*this));
    return 0;
  }
  std::unique_ptr<FRecordBlock> made = MakeBufferedBlock(block);
  if (!made) {
    ReportMemory("RecTbl:SpltBlk:E002", StrDescribeRecordTableFields(*this));
    return 0;
  }
  const BOOL wasLast = block == GetLastBlock();
  FRecordBlock* newBlock = InsertBlockAfter(block, std::move(made));
  if (!newBlock) {
    ReportLogic("RecTbl:SpltBlk:E003", StrDescribeRecordTableFields(*this));
    return 0;
  }
  KeepBlock(block);
  if (!block->DistributeRecords(newBlock, wasLast)) {
    blocks_.erase(blocks_.begin() + IndexOfBlock(newBlock));
    ForgetRecordEnds();
    return 0;
  }
  return 1;
}

BOOL FRecordTable::InsertRecord(FFile* file, FRecord* record) {
  FRecordBlockCursor blocks(this);
  if (!blocks.FindBlockFor(record)) return 0;
  FRecordBlock* block = blocks.GetBlock();
  if (!block) return 0;
  if (block->IsFull()) {
    if (!SplitBlock(block)) return 0;
    if (!blocks.FindBlockFor(record) || !(block = blocks.GetBlock())) return 0;
    if (block->IsFull()) {
      ReportLogic("RecTbl:InsRec2:E001", StrJoin(StrDescribeRecordTableFields(*this), StrDescribeFile(file),
                                                StrDescribeRecord(record), StrDescribeRecordBlock(block)));
      return 0;
    }
  }
  KeepBlock(block);
  const int slot = block->InsertRecord(file, record);
  if (slot < 0) return 0;
  lastResult_ = block->GetPendingStore();
  cursor_->RefreshCount();
  if (!cursor_->MoveToBlockRecord(block, slot)) {
    CString detail;
    detail.Format("slot %d result %ld", slot, static_cast<long>(lastResult_));
    ReportLogic("RecTbl:InsRec2:E003", detail);
    return 0;
  }
  return 1;
}

void FRecordTable::RemoveCurrent() {
  if (FRecordBlock* block = cursor_->GetBlock(); block && !cursor_->IsUnpositioned()) {
    KeepBlock(block);
    block->RemoveRecordAt(cursor_->GetRecord());
  }
  cursor_->Unposition(0);
  cursor_->RefreshCount();
}

BOOL FRecordTable::ConfirmReplace(FRecord* record) {
  if (!HasUniqueKeys() || !record) return 1;
  CTableCursor finder(this, 0);
  if (!finder.FindKey(record->GetKey(), -1, 1)) return 1;
  const CString what = FMessage::WithArgument(kIdsRecordFor, record->GetKey()).GetText();
  if (FMessage::WithArgument(kIdsReplaceQuestion, what).AskYesNo()) return 1;
  lastResult_ = kResultNothing;
  return 0;
}

BOOL FRecordTable::AddRecord(FRecord* record, int options) {
  lastResult_ = kResultFailed;
  if (!record) return 0;
  FRecordTableChange change(this);
  if (blocks_.empty()) AppendNewBlock();
  if (!GetLastBlock()) return 0;
  if ((options & kConfirmReplace) && !ConfirmReplace(record)) return change.Finish(1);
  OpenedFile opened(this);
  if (!opened.Get()) return 0;
  // The record being moved goes only once its successor is in: a failed insert (a text the file
  // cannot take, a block that cannot be split) must not lose it.
  const LONG moved = (options & kRemoveCurrent) && !cursor_->IsUnpositioned() ? cursor_->GetRecordNumber() : 0;
  if (!InsertRecord(opened.Get(), record)) return 0;
  if (moved) RemoveMovedRecord(moved);
  if (options & kCallBeforeWrite) BeforeWrite();
  const BOOL written = change.Finish(opened.Finish(WriteBlocks(opened.Get())));
  // Inside a caller's change the undo waits for the caller: the record is not in the file yet.
  if (!written) lastResult_ = kResultFailed;
  return written;
}

void FRecordTable::RemoveMovedRecord(LONG moved) {
  const LONG inserted = cursor_->GetRecordNumber();
  // With equal unique keys the insert has already replaced it.
  if (lastResult_ == kResultReplaced && inserted == moved) return;
  const LONG at = lastResult_ == kResultInserted && inserted <= moved ? moved + 1 : moved;
  CTableCursor finder(this, at);
  if (finder.IsUnpositioned()) return;
  KeepBlock(finder.GetBlock());
  if (change_) change_->GiveAway(finder.GetBlock());
  finder.GetBlock()->RemoveRecordAt(finder.GetRecord());
  cursor_->RefreshCount();
  cursor_->MoveToRecord(at < inserted ? inserted - 1 : inserted);
}

BOOL FRecordTable::UpdateRecord(FRecord* record) {
  lastResult_ = kResultNothing;
  std::unique_ptr<FRecord> current(MakeRecord(cursor_.get(), 0));
  if (!current || !record) return 0;
  // Records without key (fixes) stay where they are: an empty key sorts after every key, but two
  // empty keys are the same key, and moving such a record would put it out of its order.
  const bool sameKey = current->GetKey().IsEmpty() ? record->GetKey().IsEmpty() : current->CompareKey(record) == 0;
  if (!sameKey) return AddRecord(record, kConfirmReplace | kRemoveCurrent | kCallBeforeWrite);
  FRecordTableChange change(this);
  OpenedFile opened(this);
  if (!opened.Get()) return 0;
  FRecordBlock* block = cursor_->GetBlock();
  KeepBlock(block);
  if (!block->ReplaceRecordAt(opened.Get(), record, cursor_->GetRecord())) {
    lastResult_ = block->GetPendingStore();
    return 0;
  }
  lastResult_ = block->GetPendingStore();
  BeforeWrite();
  return change.Finish(opened.Finish(WriteBlocks(opened.Get())));
}

BOOL FRecordTable::DeleteRecord(LONG recordNumber) {
  lastResult_ = kResultNothing;
  if (!cursor_->MoveToRecord(recordNumber)) return 0;
  FRecordTableChange change(this);
  OpenedFile opened(this);
  if (!opened.Get()) return 0;
  RemoveCurrent();
  BeforeWrite();
  cursor_->RefreshCount();
  return change.Finish(opened.Finish(WriteBlocks(opened.Get())));
}

BOOL FRecordTable::GoToRecord(LONG number) { return cursor_->MoveToRecord(number); }

BOOL FRecordTable::FindKey(const CString& key, int length) { return cursor_->FindKey(key, length, 1); }

FRecord* FRecordTable::MakeCurrentRecord(int flag) { return MakeRecord(cursor_.get(), flag); }
