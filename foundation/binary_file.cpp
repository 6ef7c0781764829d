#include "foundation/binary_file.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "foundation/block_buffer.h"
#include "foundation/block_descriptor.h"
#include "foundation/container.h"
#include "foundation/dictionary.h"
#include "foundation/file_definitions.h"
#include "foundation/little_endian.h"
#include "foundation/pointer_list.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "messages/message.h"
#include "messages/run_tables.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/version_text.h"

namespace {

// FindBlock reads no more of a block than its link and a descriptor can take.
constexpr int kMaxBlockHead = FBlockHeader32::kStoredLength + FBlockDescriptor::kMaxStoredLength;
// A format block holds at least its link and an empty descriptor.
constexpr LONG kMinFormatBlock = FBlockHeader32::kStoredLength + 12;

WORD LoadWord(const BYTE* at) { return GetLe16(at); }

bool IsBlockFileType(int typeId) { return typeId >= 7 && typeId <= 14 && typeId != 12; }

}  // namespace

FBinaryFile::FBinaryFile(const CString& path, int typeId)
    : FFile(path, GetFileDefinitions() ? GetFileDefinitions()->GetDescription(typeId) : CString()),
      typeId_(typeId),
      formats_(std::make_unique<FFormatList>()) {
  const FFileDefinitions* table = GetFileDefinitions();
  if (!table) return;
  const CString signature = table->GetSignature(typeId);
  for (int i = 0; i < 2 && i < signature.GetLength(); ++i) header_[i] = static_cast<BYTE>(signature[i]);
  const WORD version = table->GetCurrentVersion(typeId);
  header_[2] = static_cast<BYTE>(version);
  header_[3] = static_cast<BYTE>(version >> 8);
  header_[4] = static_cast<BYTE>(kSoftMajor);
  header_[5] = static_cast<BYTE>(kSoftMajor >> 8);
  header_[6] = kSoftMinor;
  header_[7] = kSoftRevision;
}

FBinaryFile::~FBinaryFile() { formats_->RemoveAll(); }

const FFieldList* FBinaryFile::FindFormat(const CString& name) const { return formats_->Find(name); }

BOOL FBinaryFile::CreateWithHeader(const CString& path) { return Create(path) && Write(header_, kHeaderLength); }

BOOL FBinaryFile::OpenChecked(const CString& path) { return OpenForReading(path) && ReadHeader(); }

BOOL FBinaryFile::OpenCheckedForUpdate(const CString& path) { return OpenForUpdate(path) && ReadHeader(); }

BOOL FBinaryFile::ReadHeader() {
  if (!Read(header_, kHeaderLength)) return 0;
  return IsBlockFileType(typeId_) ? CheckHeader(typeId_) : 1;
}

BOOL FBinaryFile::CheckHeader(int typeId) {
  const FFileDefinitions* table = GetFileDefinitions();
  if (!table) return 0;
  if (GetStoredSignature() != table->GetSignature(typeId)) return RejectType();
  const WORD version = GetFormatVersion();
  if (version < table->GetOldestVersion(typeId)) return RejectVersion(kIdsOldVersion);
  if (version > table->GetCurrentVersion(typeId)) return RejectVersion(kIdsNewVersion);
  return 1;
}

BOOL FBinaryFile::RejectType() {
  const FFileDefinitions* table = GetFileDefinitions();
  FMessage::WithTwoArguments(kIdsNotOfType, GetPath(), table ? table->GetDescription(typeId_) : CString()).ShowWarning();
  Close();
  return 0;
}

BOOL FBinaryFile::RejectVersion(UINT stringId) {
  FMessage::WithTwoArguments(stringId, GetCreatedByText(), GetUnsupportedText()).ShowWarning();
  Close();
  return 0;
}

CString FBinaryFile::GetStoredSignature() const {
  return CString(reinterpret_cast<const char*>(header_), header_[0] == 0 ? 0 : header_[1] == 0 ? 1 : 2);
}

DWORD FBinaryFile::GetSoftLevel() const {
  return static_cast<DWORD>(LoadWord(header_ + 4)) * 65536 + header_[6] * 256u + header_[7];
}

WORD FBinaryFile::GetStoredVersion() const { return LoadWord(header_ + 2); }

WORD FBinaryFile::GetFormatVersion() const {
  const DWORD level = GetSoftLevel();
  const WORD stored = GetStoredVersion();
  // The earliest writers left the version to be derived from their software level.
  if (typeId_ == 7 || typeId_ == 10) {
    if (level == 0 || level == 256) return 0;
    if (level == 512) return 1;
  } else if (typeId_ == 9) {
    if (level == 0) return 0;
    if (level == 256 || level == 512) return 1;
  }
  return stored;
}

CString FBinaryFile::GetSoftLevelText() const {
  return FormatVersionText(CString(), LoadWord(header_ + 4), header_[6], header_[7]);
}

CString FBinaryFile::GetFormatVersionText() const { return StrFromInt(GetFormatVersion()); }

CString FBinaryFile::GetCreatedByText() const {
  return FMessage::WithTwoArguments(kIdsCreatedBy, GetFormatVersionText(), GetSoftLevelText()).GetText();
}

CString FBinaryFile::GetUnsupportedText() {
  return FMessage::WithArgument(kIdsNotSupported, FormatVersionText(CString(), -1, -1, -1)).GetText();
}

void FBinaryFile::ReleaseSpace(LONG) {}

LONG FBinaryFile::GetAnchor(int) const { return -1; }

FContainer* FBinaryFile::GetOwner() const { return nullptr; }

bool FBinaryFile::LinkFitsFile(const FBlockHeader32& link) {
  const LONGLONG length = GetLength();
  return link.GetTarget() >= kHeaderLength && link.GetLength() > 0 && length >= 0 &&
         static_cast<LONGLONG>(link.GetTarget()) + link.GetLength() <= length;
}

BOOL FBinaryFile::ReadAnchor(FBlockHeader32& link, LONG position, const char* site) {
  // A file too short to hold the link is damaged as a whole: refused once (which closes it),
  // not with a failed read for every anchor asked after it.
  const LONGLONG length = GetLength();
  if (position != -1 && length >= 0 && position + static_cast<LONGLONG>(FBlockHeader32::kStoredLength) > length) {
    ReportCorrupt(site, StrJoin(StrTraceHex(static_cast<DWORD>(position)), StrTraceInt(static_cast<int>(length))), this);
    return 0;
  }
  return link.ReadAt(this, position);
}

FBlockHeader32 FBinaryFile::FindBlock(LONG start, const FItem& descriptor) {
  FBlockHeader32 current;
  if (!ReadAnchor(current, start, "BinFile:FndBlck1:E004") || current.PointsNowhere()) return current;
  std::unordered_set<LONG> visited{current.GetTarget()};
  while (!current.PointsNowhere()) {
    // A link is checked against the file before anything is read through it.
    if (!LinkFitsFile(current)) {
      ReportCorrupt("BinFile:FndBlck1:E003", StrTraceHex(static_cast<DWORD>(start)) + " " + current.Describe(), this);
      return current;
    }
    FBuffer buffer(std::min(current.GetLength(), static_cast<LONG>(kMaxBlockHead)), this);
    if (!buffer.ReadFromFileAt(this, current.GetTarget())) return current;
    FBlockHeader32 next;
    const BOOL linkRead = next.ReadFromBuffer(buffer);
    FItem found;
    if (!linkRead || !found.ExtractItemFrom(&buffer)) {
      ReportCorrupt("BinFile:FndBlck1:E001",
                    StrTraceHex(static_cast<DWORD>(start)) + " " + descriptor.Describe() + " " + buffer.Describe() +
                        " " + current.Describe() + " " + found.Describe(),
                    this);
      return current;
    }
    if (found.IsEqual(descriptor)) return current;
    if (next.GetStoragePosition() == -1) {
      ReportCorrupt("BinFile:FndBlck1:E002B", current.Describe(), this);
      return current;
    }
    if (!next.PointsNowhere() && !visited.insert(next.GetTarget()).second) {
      ReportCorrupt("BinFile:FndBlck1:E002C", current.Describe(), this);
      return current;
    }
    current = next;
  }
  return current;
}

BOOL FBinaryFile::ReloadFormats() {
  formats_->RemoveAll();
  formats_->SetOwnsElements(TRUE);
  FBlockHeader32 link;
  if (!ReadAnchor(link, GetAnchor(1), "BinFile:RLoadFmts2:E007")) return 0;
  std::unordered_set<LONG> visited;
  while (!link.PointsNowhere()) {
    if (!visited.insert(link.GetTarget()).second) {
      ReportCorrupt("BinFile:RLoadFmts2:E004", link.Describe(), this);
      return 0;
    }
    if (link.GetLength() < kMinFormatBlock) {
      ReportCorrupt("BinFile:RLoadFmts2:E001", link.Describe(), this);
      return 0;
    }
    // Nothing is allocated for a link that the file cannot hold (every length read is checked).
    if (!LinkFitsFile(link)) {
      ReportCorrupt("BinFile:RLoadFmts2:E005", link.Describe(), this);
      return 0;
    }
    FBuffer buffer(link.GetLength(), this);
    if (!buffer.ReadFromFileAt(this, link.GetTarget())) return 0;
    FBlockHeader32 next;
    if (!next.ReadFromBuffer(buffer)) {
      ReportCorrupt("BinFile:RLoadFmts2:E002", link.Describe(), this);
      return 0;
    }
    FItem descriptor;
    if (!descriptor.ExtractItemFrom(&buffer)) {
      ReportCorrupt("BinFile:RLoadFmts2:E003", link.Describe(), this);
      return 0;
    }
    if (descriptor.GetId() == FBlockDescriptor::kFormatKind) {
      auto* format = new FFieldList(descriptor.GetName());
      formats_->Add(format);
      // The field list reports what it cannot read; the formats read so far stay.
      if (!format->ExtractItemFrom(&buffer)) return 1;
    }
    link = next;
  }
  return CheckFormats();
}

// A stored format whose field the buffer cannot measure, or whose structure names a format
// the file lacks, would fail once for every record: it is refused here, once, as damage.
BOOL FBinaryFile::CheckFormats() {
  for (POSITION pos = formats_->GetHeadPosition(); pos;) {
    const auto* format = static_cast<const FFieldList*>(FPointerList::ElementAt(formats_->GetNext(pos)));
    for (int j = 0; format && j < format->GetFieldCount(); ++j) {
      const FFieldItem* field = format->GetField(j);
      if (!field) continue;
      const bool known = FBuffer::IsFieldKindKnown(field->GetKind()) &&
                         (field->GetKind() != kKindStructure || FindFormat(field->GetDetail()));
      if (!known) {
        ReportCorrupt("BinFile:RLoadFmts2:E006",
                      StrJoin(StrQuoted(format->GetName(), false), StrQuoted(field->GetName(), false),
                              StrTraceInt(field->GetKind()), StrQuoted(field->GetDetail(), false)),
                      this);
        return 0;
      }
    }
  }
  return 1;
}

BOOL FBinaryFile::StoreFormats() {
  FContainer* owner = GetOwner();
  const FRunTables* tables = GetRunTables();
  FDictionary* dictionary = tables ? tables->GetDictionary() : nullptr;
  if (!owner || !dictionary) return 0;
  formats_->RemoveAll();
  formats_->SetOwnsElements(FALSE);
  const std::unique_ptr<FStringList> names(owner->GetBlockNames());
  if (names) {
    const std::unique_ptr<FFormatList> needed(dictionary->ListFormats(*names));
    if (needed) formats_->AddAll(*needed);
  }
  for (POSITION at = formats_->GetHeadPosition(); at;)
    if (!static_cast<const FFieldList*>(formats_->GetNext(at))->WriteToFile(this, GetAnchor(1))) return 0;
  return 1;
}

const FFieldList* FBuffer::FindFormat(const CString& name) const {
  const FBinaryFile* file = dynamic_cast<const FBinaryFile*>(file_);
  return file ? file->FindFormat(name) : nullptr;
}
