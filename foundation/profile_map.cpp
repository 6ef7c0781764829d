#include "foundation/profile_map.h"

#include <algorithm>
#include <mutex>
#include <new>

#include "foundation/file.h"
#include "foundation/paths.h"
#include "foundation/replacement.h"
#include "foundation/reporting.h"
#include "foundation/setting_numbers.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "foundation/text_file.h"
#include "messages/message.h"
#include "messages/run_tables.h"
#include "platform/sys/file.h"
#include "platform/sys/file_operations.h"
#include "platform/sys/file_stamp.h"
#include "platform/sys/folder_lock.h"
#include "platform/sys/paths.h"
#include "platform/sys/replacing_file.h"
#include "platform/sys/work_files.h"

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

bool IsHeader(const CString& line) {
  int n = line.GetLength();
  return n >= 2 && line[0] == '[' && line[n - 1] == ']';
}

bool HoldsLineBreak(const CString& text) { return text.FindOneOf("\r\n") >= 0; }

// Whether the header and the key line of a setting read back as they were written (a key
// holding "=" would read back as a shorter key).
bool IsWritableSetting(const CString& section, const CString& key, const CString& value) {
  CString k = key;
  CString v = value;
  k.Trim();
  v.Trim();
  const int longest = std::max(section.GetLength() + 2, k.GetLength() + 3 + v.GetLength());
  return !HoldsLineBreak(section) && !HoldsLineBreak(k) && !HoldsLineBreak(v) && k.Find('=') < 0 &&
         longest <= FTextFile::kStandardBufferSize;
}

}  // namespace

FProfileMap* GetApplicationProfile() {
  const FRunTables* tables = GetRunTables();
  return tables ? tables->GetProfile() : nullptr;
}

CString FProfileSection::SetTrimmed(const CString& key, const CString& value) {
  CString k = key;
  CString v = value;
  k.Trim();
  v.Trim();
  if (!k.IsEmpty()) SetAt(k, v);
  return k;
}

BOOL FProfileSection::Read(FTextFile& file, CString& nextHeader) {
  nextHeader.Empty();
  CString line;
  while (file.ReadNonBlankLine(line, TRUE)) {
    // Editors may put a byte-order mark before the first header.
    if (file.GetLastLineOffset() == 0 && line.Left(3) == kByteOrderMark) {
      line = line.Mid(3);
      line.Trim();
    }
    if (IsHeader(line)) {
      nextHeader = line.Mid(1, line.GetLength() - 2);
      nextHeader.Trim();
      return TRUE;
    }
    int equals = line.Find('=');
    if (equals < 0)
      SetTrimmed(line, CString());
    else
      SetTrimmed(line.Left(equals), line.Mid(equals + 1));
  }
  return FALSE;
}

CString FProfileSection::Read(FTextFile& file) {
  CString next;
  Read(file, next);
  return next;
}

BOOL FProfileSection::Write(platform::CStdioFile& file, const CString& name) const {
  if (!file.WriteString("[" + name + "]\n")) return FALSE;
  for (POSITION pos = GetStartPosition(); pos;) {
    CString key, value;
    GetNextAssoc(pos, key, value);
    if (!file.WriteString(key + " = " + value + "\n")) return FALSE;
  }
  return file.WriteString("  \n");
}

FProfileMap::~FProfileMap() = default;

BOOL FProfileMap::Load(const CString& path, BOOL showMissing) {
  if (path.IsEmpty()) {
    ReportLogic("ProfMap:Load:E001", CString());
    return FALSE;
  }
  {
    const std::unique_lock writing(lock_);
    path_ = path;
    sections_.clear();
    sectionIndex_.clear();
    unreadable_ = FALSE;
    // Taken before the read: a change made while it reads is merged again at the next save.
    stamp_ = platform::GetFileStamp(path);
  }
  platform::RemoveStaleWorkFiles(platform::FinalTarget(path));
  if (!platform::PathIsPresent(path)) {
    if (showMissing) FMessage::WithArgument(kIdsProfileMissing, path).ShowWarning();
    return TRUE;
  }
  FTextFile file(path, FTextFile::kStandardBufferSize);
  if (!file.OpenForReading()) {
    unreadable_ = TRUE;
    return FALSE;
  }
  CString name;
  for (;;) {
    std::unique_ptr<FProfileSection> section(new (std::nothrow) FProfileSection);
    if (!section) break;
    CString next;
    BOOL more = section->Read(file, next);
    TakeLoadedSection(name, std::move(section));
    if (!more) break;
    name = next;
  }
  file.Close();
  const std::unique_lock writing(lock_);
  TakeBase();
  return TRUE;
}

void FProfileMap::TakeLoadedSection(const CString& name, std::unique_ptr<FProfileSection> section) {
  const std::unique_lock writing(lock_);
  FProfileSection* held = FindHeldSection(name);
  if (!held) {
    AddHeldSection(name, std::move(section));
    return;
  }
  for (POSITION pos = section->GetStartPosition(); pos;) {
    CString key, value;
    section->GetNextAssoc(pos, key, value);
    held->SetAt(key, value);
  }
}

BOOL FProfileMap::Save() {
  if (path_.IsEmpty()) return TRUE;
  // Other programs (a second copy, the setup) save this file too: one reads, merges and writes
  // at a time.
  const platform::FolderLock turn(platform::PathFolderPart(path_));
  // Writing the map over a file it could not read would lose every setting in it.
  if (unreadable_ && platform::PathIsPresent(path_)) return FALSE;
  // The one work file older programs used: a kill left it behind.
  platform::CFile::Remove(PathWorkName(path_, '0'));
  const platform::FileStamp found = platform::GetFileStamp(path_);
  if (found != stamp_ && found.IsKnown() && !TakeChangesOfOthers()) return FALSE;
  platform::ReplacingFile file;
  platform::CFileException error;
  if (!file.Open(path_, platform::CFile::typeText, &error)) {
    // A read-only profile is refused before any work file is made.
    if (error.m_cause == platform::CFileException::accessDenied && found.IsKnown()) return ReportNotReplaced(path_, error);
    return ReportSaveError(kIdsCreateFailed, error);
  }
  BOOL written = TRUE;
  {
    const std::shared_lock reading(lock_);
    for (const NamedSection& section : sections_) {
      if (!section.second->Write(file, section.first)) {
        written = FALSE;
        break;
      }
    }
  }
  if (!written || !file.Flush()) return ReportSaveError(kIdsWriteFailed, file.GetLastError());
  // Written through: what fails now is putting it in place.
  if (!file.Commit(&error)) return ReportNotReplaced(path_, error);
  stamp_ = platform::GetFileStamp(path_);
  const std::unique_lock writing(lock_);
  TakeBase();
  return TRUE;
}

BOOL FProfileMap::ReportSaveError(UINT stringId, const platform::CFileException& cause) const {
  FFile named(path_, CString());
  named.ReportError(stringId, &cause);
  return FALSE;
}

void FProfileMap::TakeBase() {
  base_.clear();
  for (const NamedSection& section : sections_) {
    auto& keys = base_[section.first.str()];
    for (POSITION pos = section.second->GetStartPosition(); pos;) {
      CString key, value;
      section.second->GetNextAssoc(pos, key, value);
      keys[key.str()] = value.str();
    }
  }
}

BOOL FProfileMap::TakeChangesOfOthers() {
  FProfileMap theirs;
  // A file that cannot be read now is not written over (its open failure is shown).
  if (!theirs.Load(path_, FALSE)) return FALSE;
  const std::unique_lock writing(lock_);
  for (const NamedSection& section : sections_) {
    const auto before = base_.find(section.first.str());
    FProfileSection* into = theirs.FindHeldSection(section.first);
    if (!into) {
      theirs.AddHeldSection(section.first, std::make_unique<FProfileSection>());
      into = theirs.FindHeldSection(section.first);
    }
    for (POSITION pos = section.second->GetStartPosition(); pos;) {
      CString key, value;
      section.second->GetNextAssoc(pos, key, value);
      if (before == base_.end()) {
        into->SetAt(key, value);
        continue;
      }
      const auto was = before->second.find(key.str());
      if (was == before->second.end() || was->second != value.str()) into->SetAt(key, value);
    }
    if (before == base_.end()) continue;
    // Keys this map let go of since it read the file go from theirs too.
    for (const auto& [key, value] : before->second)
      if (!section.second->HasKey(CString(key))) into->Remove(CString(key));
  }
  sections_ = std::move(theirs.sections_);
  sectionIndex_ = std::move(theirs.sectionIndex_);
  stamp_ = theirs.stamp_;
  return TRUE;
}

CString FProfileMap::GetString(const CString& section, const CString& key, const CString& fallback) const {
  const std::shared_lock reading(lock_);
  FProfileSection* found = FindHeldSection(section);
  return found ? found->GetValueOr(key, fallback) : fallback;
}

DWORD FProfileMap::GetDword(const CString& section, const CString& key, DWORD fallback) const {
  // Only a stored value is read as a number: the fallback is given as it stands, not printed
  // and read back (each import reads two such options).
  CString text;
  {
    const std::shared_lock reading(lock_);
    const FProfileSection* found = FindHeldSection(section);
    if (!found || !found->Lookup(key, text)) return fallback;
  }
  return ReadSettingDword(text);
}

BOOL FProfileMap::WriteString(const CString& section, const CString& key, const CString& value) {
  // Such a value would come back split into bogus keys, or cut, at the next load.
  if (!IsWritableSetting(section, key, value)) {
    FMessage::WithTwoArguments(kIdsUnwritableSetting, section + "," + key, path_).ShowWarning();
    return FALSE;
  }
  // Made before the lock is taken, so that a report never waits inside it.
  std::unique_ptr<FProfileSection> fresh;
  if (!HasSection(section)) {
    fresh.reset(new (std::nothrow) FProfileSection);
    if (!fresh) {
      ReportMemory("ProfMap:WriStr:E001A", CString());
      return FALSE;
    }
  }
  BOOL stored = FALSE;
  bool inFile = false;
  {
    const std::unique_lock writing(lock_);
    FProfileSection* found = FindHeldSection(section);
    if (!found && fresh) {
      AddHeldSection(section, std::move(fresh));
      found = FindHeldSection(section);
    }
    if (found) {
      const CString held = found->SetTrimmed(key, value);
      stored = TRUE;
      inFile = FileHoldsLocked(section, held, found->GetValue(held));
    }
  }
  if (!stored) {
    ReportSystem("ProfMap:WriStr:E001B", CString());
    return FALSE;
  }
  // A setting the file already holds, unchanged since, is not written again: the program sets
  // what it read at every start, and each save waits for the disk.
  if (inFile && platform::GetFileStamp(path_) == stamp_) return TRUE;
  return Save();
}

bool FProfileMap::FileHoldsLocked(const CString& section, const CString& key, const CString& value) const {
  const auto keys = base_.find(section.str());
  if (keys == base_.end()) return false;
  const auto held = keys->second.find(key.str());
  return held != keys->second.end() && held->second == value.str();
}

BOOL FProfileMap::WriteDword(const CString& section, const CString& key, DWORD value) {
  CString text;
  text.Format("%u", value);
  return WriteString(section, key, text);
}

BOOL FProfileMap::HasKey(const CString& section, const CString& key) const {
  const std::shared_lock reading(lock_);
  FProfileSection* found = FindHeldSection(section);
  return found && found->HasKey(key);
}

BOOL FProfileMap::HasSection(const CString& name) const { return FindSection(name) != nullptr; }

FProfileSection* FProfileMap::FindSection(const CString& name) const {
  const std::shared_lock reading(lock_);
  return FindHeldSection(name);
}

void FProfileMap::AddSection(const CString& name, std::unique_ptr<FProfileSection> section) {
  const std::unique_lock writing(lock_);
  AddHeldSection(name, std::move(section));
}

FProfileSection* FProfileMap::FindHeldSection(const CString& name) const {
  if (name.IsEmpty()) return nullptr;
  const auto at = sectionIndex_.find(name.str());
  return at == sectionIndex_.end() ? nullptr : sections_[at->second].second.get();
}

void FProfileMap::AddHeldSection(const CString& name, std::unique_ptr<FProfileSection> section) {
  if (name.IsEmpty() || !section) return;
  const auto [at, added] = sectionIndex_.emplace(name.str(), sections_.size());
  if (added)
    sections_.emplace_back(name, std::move(section));
  else
    sections_[at->second].second = std::move(section);  // keeps its place
}

void FProfileMap::GetSectionNames(FStringList& names) const {
  names.RemoveAll();
  FProfileSectionCursor cursor(*this);
  while (cursor.Next()) names.AddTail(cursor.GetName());
}

BOOL FProfileMap::ClearSection(const CString& name) {
  {
    const std::unique_lock writing(lock_);
    if (FProfileSection* section = FindHeldSection(name)) section->RemoveAll();
  }
  return Save();
}

BOOL FProfileSectionCursor::Next() {
  if (nextIndex_ >= map_.sections_.size()) {
    name_.Empty();
    section_ = nullptr;
    return FALSE;
  }
  const FProfileMap::NamedSection& next = map_.sections_[nextIndex_++];
  name_ = next.first;
  section_ = next.second.get();
  return TRUE;
}
