/*
 * Saves the bytes a change is about to overwrite and flushes them to a side file first, so that
 * the change can be undone after a failure or a sudden end. Attach hooks the journal to the open
 * file and fixes the starting length; Keep then appends an entry for each stretch not saved
 * before. Commit flushes the data before it empties the journal, while RollBack and Recover both
 * replay the entries through Apply. An open journal_ marks a change with something to undo.
 */
#include "storage/record_journal.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "foundation/file.h"
#include "foundation/reporting.h"
#include "messages/message.h"
#include "storage/blocked_file.h"
#include "storage/string_ids.h"

using platform::CFile;
using platform::CFileException;

namespace {

// The journal: a 16-byte head {"SKJ1", the file's length when the change began (8), check (4)},
// then entries {position (8), count (4), the old bytes, check (4)}, little-endian. A head or
// entry whose check fails was cut short by the end of the program: its bytes were never
// overwritten, as the file is written only once the journal is on the disk.
constexpr char kMagic[4] = {'S', 'K', 'J', '1'};
constexpr size_t kHeadLength = 16;
constexpr size_t kEntryHead = 12;
constexpr UINT kDataFlags = CFile::typeBinary | CFile::shareExclusive | CFile::modeReadWrite;

DWORD Check(const char* bytes, size_t count) {
  // FNV-1a.
  DWORD hash = 2166136261u;
  for (size_t i = 0; i < count; ++i) hash = (hash ^ static_cast<BYTE>(bytes[i])) * 16777619u;
  return hash;
}

void PutLe(std::string& out, ULONGLONG value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

ULONGLONG GetLe(const char* at, int bytes) {
  ULONGLONG value = 0;
  // Through BYTE first: where char is signed, 0xFF would widen to all ones and spoil the higher
  // bytes.
  for (int i = 0; i < bytes; ++i) value |= static_cast<ULONGLONG>(static_cast<BYTE>(at[i])) << (8 * i);
  return value;
}

void AppendCheck(std::string& out, size_t from) { PutLe(out, Check(out.data() + from, out.size() - from), 4); }

bool ReadWhole(CFile& file, std::string& bytes) {
  const LONGLONG length = file.GetLength();
  if (length < 0 || file.Seek(0, CFile::begin) != 0) return false;
  bytes.assign(static_cast<size_t>(length), '\0');
  return length == 0 || file.Read(bytes.data(), static_cast<UINT>(length)) == static_cast<UINT>(length);
}

}  // namespace

FRecordJournal::FRecordJournal(const CString& path, const CString& shownPath)
    : path_(path), shownPath_(shownPath.IsEmpty() ? path : shownPath), journalPath_(PathFor(path)) {}

FRecordJournal::~FRecordJournal() {
  if (attached_) attached_->SetJournal(nullptr);
  if (journal_.IsOpen()) journal_.Abort();
}

void FRecordJournal::Attach(FBlockedFile* file) {
  if (!file || !file->IsOpen() || attached_ == file) return;
  if (attached_) attached_->SetJournal(nullptr);
  // Set only once: if the file grew from 1000 to 1500 bytes before a reopened one is attached, a
  // roll back must still cut it to 1000.
  if (length_ < 0) length_ = file->GetLength();
  attached_ = file;
  file->SetJournal(this);
}

void FRecordJournal::Detach(const FBlockedFile* file) {
  // A file already replaced by a later Attach must not unhook its successor.
  if (attached_ != file) return;
  attached_->SetJournal(nullptr);
  attached_ = nullptr;
}

BOOL FRecordJournal::ReportFailure(const CFileException& cause) const {
  FMessage::WithTwoArguments(kIdsWriteFailed, shownPath_, FFile::GetCauseText(cause.m_cause)).ShowWarning();
  return 0;
}

BOOL FRecordJournal::Keep(FFile& file, LONGLONG position, int count) {
  if (position < 0 || length_ < 0) {
    ReportLogic("RecJrnl:Keep:E001", path_);
    return 0;
  }
  // Bytes past the starting length need no copy, as Apply cuts them off.
  const LONGLONG end = std::min(position + count, length_);
  // The pieces of [position, end) not kept yet: the file's first bytes are what rolls back.
  std::vector<std::pair<LONGLONG, LONGLONG>> pieces;
  // The ranges in kept_ never overlap, so only the one before the position can cover its start.
  // With 20 to 40 kept, a call for 10 to 60 yields the pieces 10 to 20 and 40 to 60; one for 30 to
  // 60 starts at 40.
  LONGLONG from = position;
  auto next = kept_.upper_bound(position);
  if (next != kept_.begin()) from = std::max(from, std::prev(next)->second);
  while (from < end) {
    const LONGLONG stop = next == kept_.end() ? end : std::min(end, next->first);
    if (from < stop) pieces.emplace_back(from, stop);
    if (next == kept_.end() || next->first >= end) break;
    from = std::max(from, next->second);
    ++next;
  }
  if (pieces.empty()) return 1;
  std::string out;
  if (!journal_.IsOpen()) {
    CFileException error;
    if (!journal_.Open(journalPath_, CFile::typeBinary | CFile::shareExclusive | CFile::modeReadWrite | CFile::modeCreate,
                       &error))
      return ReportFailure(error);
    out.append(kMagic, sizeof kMagic);
    PutLe(out, static_cast<ULONGLONG>(length_), 8);
    AppendCheck(out, 0);
  }
  for (const auto& [start, stop] : pieces) {
    const size_t entry = out.size();
    PutLe(out, static_cast<ULONGLONG>(start), 8);
    PutLe(out, static_cast<ULONGLONG>(stop - start), 4);
    out.resize(out.size() + static_cast<size_t>(stop - start));
    if (!file.ReadAt(static_cast<LONG>(start), out.data() + entry + kEntryHead, static_cast<int>(stop - start))) return 0;
    AppendCheck(out, entry);
  }
  // ReadAt may have moved the file, and the caller's write goes to this position.
  if (file.Seek(position) != position) return 0;
  if (!journal_.Write(out.data(), static_cast<UINT>(out.size())) || !journal_.Flush())
    return ReportFailure(journal_.GetLastError());
  // Marked only after the flush: a range counted as kept too early could be overwritten with no
  // copy on the disk.
  for (const auto& [start, stop] : pieces) kept_[start] = stop;
  return 1;
}

// An attached file already has the data open, and a second, exclusive opening would clash with it;
// without one, the file is opened just for the work.
BOOL FRecordJournal::WithData(BOOL (FRecordJournal::*work)(CFile& data)) {
  if (attached_ && attached_->IsOpen()) return (this->*work)(attached_->GetDataHandle());
  CFile data;
  CFileException error;
  if (!data.Open(path_, kDataFlags, &error)) return ReportFailure(error);
  const BOOL done = (this->*work)(data);
  data.Abort();
  return done;
}

BOOL FRecordJournal::FlushData(CFile& data) { return data.Flush() ? 1 : ReportFailure(data.GetLastError()); }

BOOL FRecordJournal::RestoreData(CFile& data) {
  std::string bytes;
  if (!ReadWhole(journal_, bytes)) return ReportFailure(journal_.GetLastError());
  return Apply(bytes, data) ? 1 : ReportFailure(data.GetLastError());
}

BOOL FRecordJournal::RemoveJournal() {
  // Emptied first: the commit holds once the journal has nothing to roll back, even before it
  // is gone.
  if (!journal_.SetLength(0) || !journal_.Flush()) return ReportFailure(journal_.GetLastError());
  journal_.Close();
  CFile::Remove(journalPath_);
  kept_.clear();
  return 1;
}

BOOL FRecordJournal::Commit() {
  if (!journal_.IsOpen()) return 1;
  // The data must reach the disk before the journal is emptied; in the other order, an end between
  // the two could leave a part-written file with nothing to restore it.
  if (!WithData(&FRecordJournal::FlushData) || !RemoveJournal()) {
    RollBack();
    return 0;
  }
  return 1;
}

BOOL FRecordJournal::RollBack() {
  if (!journal_.IsOpen()) return 1;
  // Unhooked while the old bytes go back, so that no write can add entries to the journal being
  // replayed.
  if (attached_) attached_->SetJournal(nullptr);
  const BOOL restored = WithData(&FRecordJournal::RestoreData);
  if (attached_) attached_->SetJournal(this);
  if (!restored) {
    // Left whole on the disk for the next open to roll back.
    journal_.Abort();
    kept_.clear();
    return 0;
  }
  return RemoveJournal();
}

BOOL FRecordJournal::Apply(const std::string& journal, CFile& data) {
  // An empty journal or one with a torn head counts as success, with the data left untouched.
  if (journal.size() < kHeadLength || std::memcmp(journal.data(), kMagic, sizeof kMagic) != 0 ||
      GetLe(journal.data() + 12, 4) != Check(journal.data(), 12))
    return 1;
  const LONGLONG length = static_cast<LONGLONG>(GetLe(journal.data() + 4, 8));
  size_t at = kHeadLength;
  // The smallest entry is a head and its check, 16 bytes. The offset never passes the size, so the
  // unsigned subtraction cannot wrap.
  while (journal.size() - at >= kEntryHead + 4) {
    const LONGLONG position = static_cast<LONGLONG>(GetLe(journal.data() + at, 8));
    const size_t count = static_cast<size_t>(GetLe(journal.data() + at + 8, 4));
    // Tested before the check is read, so that a torn count cannot lead past the end. An entry
    // with 10 old bytes takes 26, so one at 16 is followed by the next at 42.
    if (count > journal.size() - at - kEntryHead - 4) break;
    const char* bytes = journal.data() + at + kEntryHead;
    if (GetLe(bytes + count, 4) != Check(journal.data() + at, kEntryHead + count)) break;
    if (data.Seek(position, CFile::begin) != position || !data.Write(bytes, static_cast<UINT>(count))) return 0;
    at += kEntryHead + count + 4;
  }
  // Writing the same old bytes twice does no harm, so a replay cut short can start over; for that,
  // this flush must come before the callers empty the journal.
  return data.SetLength(length) && data.Flush();
}

FRecordJournal::Recovery FRecordJournal::Recover(CFile& data, const CString& path) {
  const CString journalPath = PathFor(path);
  platform::CFileStatus status;
  if (!CFile::GetStatus(journalPath, status)) return kNoJournal;
  CFile journal;
  CFileException error;
  // No modeCreate here, as it would empty the journal before it is read.
  if (!journal.Open(journalPath, CFile::typeBinary | CFile::shareExclusive | CFile::modeReadWrite, &error))
    return error.m_cause == CFileException::sharingViolation ? kBusy : kFailed;
  std::string bytes;
  if (!ReadWhole(journal, bytes) || !Apply(bytes, data) || !journal.SetLength(0) || !journal.Flush()) {
    journal.Abort();
    return kFailed;
  }
  journal.Close();
  CFile::Remove(journalPath);
  return kRolledBack;
}
