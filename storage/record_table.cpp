#include "storage/record_table.h"

#include <algorithm>
#include <set>

#include "messages/application.h"
#include "messages/message.h"
#include "messages/trace_format.h"
#include "storage/blocked_file.h"
#include "storage/file_definitions.h"

namespace {

constexpr UINT kReplaceQuestion = 23211;  // Q0211
constexpr UINT kRecordFor = 23212;

void LogicError(const char* site, const CString& detail) {
  if (FApplication* application = GetApplication()) application->ReportLogicError(site, detail);
}
void MemoryError(const char* site, const CString& detail) {
  if (FApplication* application = GetApplication()) application->ReportMemoryError(site, detail);
}
void CorruptData(const char* site, const CString& detail, FFile* file) {
  if (FApplication* application = GetApplication()) application->ReportCorruptData(site, detail, file);
}

// Opens the table's file for an update and closes it on every way out.
class OpenedFile {
 public:
  explicit OpenedFile(FRecordTable* table) : file(table) { opened = file.OpenWithHeader(); }
  ~OpenedFile() {
    if (file.IsOpen()) file.Close();
  }
  FBlockedFile file;
  BOOL opened;
};

}  // namespace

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

int FRecord::CompareKeyText(const CString& key) const {
  const CString own = GetKey();
  if (own.IsEmpty()) return 1;
  const int order = own.Compare(key);
  return order > 0 ? 1 : (order < 0 ? -1 : 0);
}

int FRecord::CompareKey(const FRecord* other) const {
  if (!other) {
    LogicError("Rec:CmpKey:E001", Describe());
    return -1;
  }
  return CompareKeyText(other->GetKey());
}

// ---- FRecordTable

FRecordTable::FRecordTable(int typeCode, LONG recordLength, const CString& path)
    : FContainer(typeCode, CString(), nullptr),
      slots_(ComputeSlots(typeCode, recordLength)),
      recordLength_(recordLength) {
  SetPathName(path);
  Id = typeCode;
  cursor_ = std::make_unique<CTableCursor>(this, 0);
}

FRecordTable::~FRecordTable() {
  cursor_.reset();
  for (FRecordBlock* block : blocks_) delete block;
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
  return i >= 0 && i < GetBlockCount() ? blocks_[static_cast<size_t>(i)] : nullptr;
}

int FRecordTable::IndexOfBlock(const FRecordBlock* block) const {
  const auto at = std::find(blocks_.begin(), blocks_.end(), block);
  return at == blocks_.end() ? -1 : static_cast<int>(at - blocks_.begin());
}

BOOL FRecordTable::TakeHeader(FBlockedFile* file) {
  if (!file) return 0;
  if (!FBlockedFile::IsBlockShapeValid(file->GetSlots(), file->GetRecordLength())) {
    CString detail;
    detail.Format("slots %d length %d", file->GetSlots(), file->GetRecordLength());
    CorruptData("RecTbl:TakeHdr:E001", detail, file);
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
  for (FRecordBlock* block : blocks_) delete block;
  blocks_.clear();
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
    FRecordBlock* block = MakeBlock(nullptr, position);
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
      CorruptData(site, detail + StrTraceHex(static_cast<DWORD>(position)), file);
      delete block;
      result = 0;
      break;
    }
    if (!block->Read(file)) {
      delete block;
      result = 0;
      break;
    }
    blocks_.push_back(block);
    link.LoadLinkFrom(block->GetBytes());
    position = link.GetPosition();
  }
  cursor_->RefreshCount();
  return result;
}

BOOL FRecordTable::WriteBlocks(FBlockedFile* file) {
  FRecordBlockUpdator blocks(this);
  while (FRecordBlock* block = blocks.Next()) {
    if (!block->Write(file)) return 0;
    FRecordBlock* next = blocks.PeekNext();
    if (block->GetCount() == 0 && next) {
      // The follower's rewrite links the chain around the removed block.
      next->ClearWritten();
      blocks.DeleteCurrent();
    }
  }
  return 1;
}

void FRecordTable::DeleteBlockAt(int i) {
  FRecordBlock* block = GetBlockAt(i);
  if (!block) return;
  if (cursor_->GetBlock() == block) cursor_->Unposition(0);
  blocks_.erase(blocks_.begin() + i);
  delete block;
}

FRecordBlock* FRecordTable::AppendNewBlock() {
  FRecordBlock* block = MakeBlock(nullptr, -1);
  if (block && !block->HasBuffer()) {
    delete block;
    return nullptr;
  }
  if (block) blocks_.push_back(block);
  return block;
}

BOOL FRecordTable::LoadRecord(FRecord* record) {
  lastResult_ = kResultNothing;
  if (!record) return 0;
  if (blocks_.empty()) AppendNewBlock();
  FRecordBlock* last = GetLastBlock();
  if (!last) {
    MemoryError("RecTbl:LoadRec:E001", Describe());
    return 0;
  }
  if (!last->AppendRecord(record)) {
    FRecordBlock* block = MakeBlock(nullptr, -1);
    if (!block || !block->HasBuffer()) {
      delete block;
      MemoryError("RecTbl:LoadRec:E002", Describe());
      return 0;
    }
    if (!block->AppendRecord(record)) {
      delete block;
      LogicError("RecTbl:LoadRec:E003", record->Describe());
      return 0;
    }
    blocks_.push_back(block);
  }
  cursor_->RefreshCount();
  return 1;
}

void FRecordTable::RefreshBlocks() {
  for (FRecordBlock* block : blocks_) block->Refresh();
}

void FRecordTable::DetachBlocks() {
  for (FRecordBlock* block : blocks_) block->Detach();
}

LONG FRecordTable::CountRecords() const {
  LONG count = 0;
  for (const FRecordBlock* block : blocks_) count += block->GetCount();
  return count;
}

BOOL FRecordTable::InsertBlockAfter(FRecordBlock* block, FRecordBlock* newBlock) {
  const int i = IndexOfBlock(block);
  if (i < 0) return 0;
  blocks_.insert(blocks_.begin() + i + 1, newBlock);
  return 1;
}

BOOL FRecordTable::SplitBlock(FRecordBlock* block) {
  if (!block) {
    LogicError("RecTbl:SpltBlk:E001", Describe());
    return 0;
  }
  FRecordBlock* newBlock = MakeBlock(block, -1);
  if (!newBlock || !newBlock->HasBuffer()) {
    delete newBlock;
    MemoryError("RecTbl:SpltBlk:E002", Describe());
    return 0;
  }
  const BOOL wasLast = block == GetLastBlock();
  if (!InsertBlockAfter(block, newBlock)) {
    delete newBlock;
    LogicError("RecTbl:SpltBlk:E003", Describe());
    return 0;
  }
  if (!block->DistributeRecords(newBlock, wasLast)) {
    blocks_.erase(blocks_.begin() + IndexOfBlock(newBlock));
    delete newBlock;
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
      LogicError("RecTbl:InsRec2:E001", Describe() + " " + record->Describe() + " " + block->Describe());
      return 0;
    }
  }
  const int slot = block->InsertRecord(file, record);
  if (slot < 0) return 0;
  lastResult_ = block->GetPendingStore();
  cursor_->RefreshCount();
  if (!cursor_->MoveToBlockRecord(block, slot)) {
    CString detail;
    detail.Format("slot %d result %ld", slot, static_cast<long>(lastResult_));
    LogicError("RecTbl:InsRec2:E003", detail);
    return 0;
  }
  return 1;
}

void FRecordTable::RemoveCurrent() {
  if (FRecordBlock* block = cursor_->GetBlock(); block && !cursor_->IsUnpositioned())
    block->RemoveRecordAt(cursor_->GetRecord());
  cursor_->Unposition(0);
  cursor_->RefreshCount();
}

BOOL FRecordTable::ConfirmReplace(FRecord* record) {
  if (!HasUniqueKeys() || !record) return 1;
  CTableCursor finder(this, 0);
  if (!finder.FindKey(record->GetKey(), -1, 1)) return 1;
  const CString what = FMessage::WithArgument(kRecordFor, record->GetKey()).GetText();
  if (FMessage::WithArgument(kReplaceQuestion, what).AskYesNo()) return 1;
  lastResult_ = kResultNothing;
  return 0;
}

BOOL FRecordTable::AddRecord(FRecord* record, int options) {
  lastResult_ = kResultFailed;
  if (!record) return 0;
  if (blocks_.empty()) AppendNewBlock();
  if (!GetLastBlock()) return 0;
  if ((options & kConfirmReplace) && !ConfirmReplace(record)) return 1;
  OpenedFile opened(this);
  if (!opened.opened) return 0;
  if (options & kRemoveCurrent) RemoveCurrent();
  if (!InsertRecord(&opened.file, record)) return 0;
  if (options & kCallBeforeWrite) BeforeWrite();
  return WriteBlocks(&opened.file);
}

BOOL FRecordTable::UpdateRecord(FRecord* record) {
  lastResult_ = kResultNothing;
  std::unique_ptr<FRecord> current(MakeRecord(cursor_.get(), 0));
  if (!current || !record) return 0;
  // Records without key (fixes) stay where they are: an empty key sorts after every key, but two
  // empty keys are the same key, and moving such a record would put it out of its order.
  const bool sameKey = current->GetKey().IsEmpty() ? record->GetKey().IsEmpty() : current->CompareKey(record) == 0;
  if (!sameKey) return AddRecord(record, kConfirmReplace | kRemoveCurrent | kCallBeforeWrite);
  OpenedFile opened(this);
  if (!opened.opened) return 0;
  FRecordBlock* block = cursor_->GetBlock();
  if (!block->ReplaceRecordAt(&opened.file, record, cursor_->GetRecord())) {
    lastResult_ = block->GetPendingStore();
    return 0;
  }
  lastResult_ = block->GetPendingStore();
  BeforeWrite();
  return WriteBlocks(&opened.file);
}

BOOL FRecordTable::DeleteRecord(LONG recordNumber) {
  lastResult_ = kResultNothing;
  if (!cursor_->MoveToRecord(recordNumber)) return 0;
  OpenedFile opened(this);
  if (!opened.opened) return 0;
  RemoveCurrent();
  BeforeWrite();
  cursor_->RefreshCount();
  return WriteBlocks(&opened.file);
}

BOOL FRecordTable::GoToRecord(LONG number) { return cursor_->MoveToRecord(number); }

BOOL FRecordTable::FindKey(const CString& key, int length) { return cursor_->FindKey(key, length, 1); }

FRecord* FRecordTable::MakeCurrentRecord(int flag) { return MakeRecord(cursor_.get(), flag); }
