// CFlight and its flight file: Save As, Save, Load and the records, links and audit trail they
// write and read.

#include "flight/fix_record.h"
#include "flight/flight.h"
#include "flight/flight_block.h"
#include "flight/flight_file.h"
#include "flight/string_ids.h"
#include "foundation/block_buffer.h"
#include "foundation/block_descriptor.h"
#include "foundation/dword_option.h"
#include "foundation/paths.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/replacement.h"
#include "platform/sys/work_files.h"
#include "messages/message.h"
#include "messages/report_sink.h"
#include "messages/trace_format.h"
#include "messages/work_progress.h"
#include "storage/field_io.h"
#include "storage/stored_text.h"
#include "tasks/task_definition.h"

namespace {

constexpr LONG kAuditDescriptor = 101;
constexpr char kAuditTrail[] = "file audit trail";
constexpr LONG kAuditAction = 3;
constexpr LONG kAuditTimeStamp = 4;
constexpr LONG kAuditSource = 5;
constexpr LONG kAuditVersion = 6;
// Writers up to 1.1.1 kept grid coordinates only.
constexpr DWORD kLastGridOnlyWriter = 0x10101;

// The flight file is ours alone while an operation runs; it is closed on every way out.
struct ClosingFile {
  explicit ClosingFile(CFlight* flight) : file(flight) {}
  ~ClosingFile() {
    if (file.IsOpen()) file.Close();
  }
  FFlightFile file;
};

CString FlightLabel(const CString& name, int capitalise) {
  return FMessage::WithArgument(kIdsFlightLabel, name, capitalise).GetText();
}

}  // namespace

int CFlight::SaveAs(const CString& path, const FTask* task, FReportSink& reports) {
  if (path.IsEmpty()) {
    ReportLogic("Fli:SavAs:E001", Describe());
    return 0;
  }
  const CString name = GetFileName();
  const CString target = PathReplaceExtension(path, "fli");
  // A failed Save As leaves the flight where it was, so File > Save still writes its own file.
  const CString oldFolder = Folder;
  const CString oldName = Name;
  const LONG oldId = GetId();
  SetPathName(target);
  if (!WriteWholeFile(target, task)) {
    Folder = oldFolder;
    Name = oldName;
    SetId(oldId);
    return 0;
  }
  damaged_ = false;
  reports.Inform(kIdsSavedAsFile, {FlightLabel(name, 1), target});
  return 1;
}

int CFlight::Save(const FTask* task, FReportSink& reports) {
  if (damaged_) {
    reports.Warn(kIdsDamagedFlightReadOnly, {GetPathName()});
    return 0;
  }
  if (!WriteWholeFile(GetPathName(), task)) return 0;
  reports.Inform(kIdsChangesSaved, {FlightLabel(GetFileName(), 0)});
  return 1;
}

BOOL CFlight::WriteWholeFile(const CString& target, const FTask* task) {
  const DWORD oldModified = modifiedFlags_;
  FReplacement replacement(target);
  BOOL written = 0;
  {
    ClosingFile opened(this);
    opened.file.TakePath(replacement.GetWorkPath());
    opened.file.NameInMessages(target);
    written = opened.file.WriteHeader() && WriteAuditTrail(&opened.file);
    if (written) {
      ForgetFilePositions();
      written = WriteRecords(&opened.file, task) && opened.file.Flush();
    }
    if (opened.file.IsOpen()) opened.file.Close();
  }
  if (written && replacement.PutInPlace()) return 1;
  // Positions in a work file that is gone mean nothing: the next save writes every block anew.
  ForgetFilePositions();
  modifiedFlags_ = oldModified;
  return 0;
}

int CFlight::LoadFile(FReportSink& reports, FWorkProgress& progress) {
  return ReadFile(false, nullptr, reports, progress);
}

int CFlight::LoadForDocument(FFlightDocument* document, FReportSink& reports, FWorkProgress& progress) {
  return ReadFile(true, document, reports, progress);
}

int CFlight::ReadFile(bool forDocument, FFlightDocument* document, FReportSink& reports, FWorkProgress& progress) {
  BOOL loaded = 0;
  bool keep = false;
  {
    ClosingFile opened(this);
    FFlightFile& file = opened.file;
    // The opening only reads: a read-only flight opens too, and none grows by being looked at.
    if (!file.ReadHeader(FALSE) || !TakeHeader(&file)) return 0;
    gpsDatum_ = file.GetWordAt(FFlightFile::kDatum);
    projectionId_ = file.GetWordAt(FFlightFile::kProjection);
    date_ = FDate::FromTextAndPicture(file.GetDateDigits(), CString());
    flightFlags_ = static_cast<DWORD>(file.GetLongAt(FFlightFile::kFlags));
    altitudeOffset_ = file.GetAltitudeOffset();
    bool converted = false;
    loaded = ReadAuditTrail(&file) && ReadRecords(&file, converted, reports, progress);
    const bool hadTrackAnalysis = GetTrackAnalysis() != nullptr;
    loaded = loaded && (!forDocument || PrepareForDocument(document, 0, reports, progress));
    const bool analysed = loaded && !hadTrackAnalysis && GetTrackAnalysis();
    // What the opening made (the coordinates of an older file, an analysis it lacked) is kept in
    // the file, so the next open need not redo it; a file that cannot be replaced keeps it only
    // in memory.
    keep = (converted || analysed) && !damaged_ && platform::CanBeReplaced(GetPathName());
    if (keep && analysed) SetUpdateSource(&file);
    if (FFlagOptions("REPORTS,Table,0,flight", "REPORTS,Table,0,load").AllSet()) WriteTableReport();
  }
  // Written whole, as a save is, with the task the file holds (the pilot's task goes in only when
  // the pilot saves).
  if (keep) WriteWholeFile(GetPathName(), task_.get());
  return loaded;
}

BOOL CFlight::WriteRecords(FFlightFile* file, const FTask* task) {
  if (!file || !file->RewriteHeader() || !WriteBlocks(file)) return 0;
  LONG text = file->GetLongAt(FFlightFile::kTextLink);
  if (!CStringBlock(0).Write(*file, text, headerText_) || !file->WriteInt32At(file->GetTextLinkPosition(), text))
    return 0;
  file->SetLongAt(FFlightFile::kTextLink, text);
  if (analyses_ && !analyses_->WriteSummaryBlocks(*file)) return 0;
  if (!FTaskDefinition(task).Write(*file, file->GetTaskLinkPosition())) return 0;
  file->SetLongAt(FFlightFile::kTaskLink, file->ReadInt32At(file->GetTaskLinkPosition()));
  if (analyses_ && !analyses_->WriteTrailingBlocks(*file)) return 0;
  modifiedFlags_ = 0;
  return 1;
}

BOOL CFlight::ReadRecords(FFlightFile* file, bool& converted, FReportSink& reports, FWorkProgress& progress) {
  converted = false;
  damaged_ = false;
  if (!file) return 0;
  const LONGLONG length = file->GetLength();
  progress.Begin(kIdsLoadingFlight, length > 0 ? static_cast<LPARAM>(length / kFixRecordLength) : 0);
  BOOL chainWhole = 0;
  const LONG damagedAt = ReadIntactFixes(file, chainWhole);
  const BOOL read = chainWhole || CountRecords() > 0;
  if (read) ComputeBlockBounds(progress);
  progress.End();
  if (!read) return 0;
  damaged_ = damagedAt != -1;
  const bool convert = GetSoftLevel() <= kLastGridOnlyWriter &&
                       (flightFlags_ & (kFlightGeoValid | kFlightGridValid)) != (kFlightGeoValid | kFlightGridValid);
  if (convert && !ConvertCoordinates(progress)) return 0;
  if (!CheckFixes()) return 0;
  // Of a damaged file only what lies before the damage is read, and its loss only empties it:
  // the blocks written after the fixes went with them.
  const auto readable = [&](LONG link) { return !damaged_ || (link >= 0 && link < damagedAt); };
  const LONG text = file->GetLongAt(FFlightFile::kTextLink);
  if (!readable(text) || !CStringBlock(0).Read(*file, text, headerText_)) {
    if (!damaged_) return 0;
    headerText_.Empty();
  }
  if (CountRecords() == 0) {
    reports.Warn(kIdsNoGpsFixes, {GetPathName()});
    return 0;
  }
  ComputeBounds();
  if (!ReplaceTask()) return 0;
  const LONG task = file->GetLongAt(FFlightFile::kTaskLink);
  if (readable(task) && !FTaskDefinition().Read(file, task, task_.get()) && (!damaged_ || !ReplaceTask())) return 0;
  if (damaged_) {
    // The stored analyses describe fixes that are gone: none is kept, and the flying range is
    // found anew.
    if (analyses_) analyses_->DropStoredAnalyses();
    reports.Warn(kIdsDamagedFlight, {GetPathName(), StrFromInt(CountRecords())});
  } else if (!ReadAnalyses(file, reports, progress)) {
    return 0;
  }
  converted = convert;
  return 1;
}

BOOL CFlight::ReadAnalyses(FFlightFile* file, FReportSink& reports, FWorkProgress& progress) {
  if (!file) return 0;
  if (file->GetLongAt(FFlightFile::kSummaryLink) == -1) {
    // Not the file's fault alone: the preparation computes the analyses anew. The file stays open.
    ReportCorrupt("Fli:ReadAns:E001", file->GetPath(), nullptr);
    return 1;
  }
  return !analyses_ || analyses_->ReadBlocks(*file, task_.get(), reports, progress);
}

BOOL CFlight::WriteAuditTrail(FFlightFile* file) {
  if (!file) return 0;
  const FFieldList* format = file->FindFormat(kAuditTrail);
  if (!format) {
    ReportLogic("Fli:WriAudt:E001", file->GetPath() + " " + GetFilePath());
    return 0;
  }
  const FBlockDescriptor descriptor(kAuditDescriptor, kAuditTrail);
  FBuffer sizing(0, file);
  const int size = FBlockHeader32::kStoredLength + descriptor.GetItemBufferLength() + GetBufferLength(&sizing, format);
  FBuffer buffer(size, file);
  if (!buffer.GetData()) {
    ReportMemory("Fli:WriAudt:E002", StrFromInt(size) + " " + kAuditTrail);
    return 0;
  }
  if (!FBlockHeader32().WriteToBuffer(buffer, FALSE)) {
    ReportLogic("Fli:WriAudt:E003A", buffer.Describe());
    return 0;
  }
  if (!descriptor.AssignItemTo(&buffer)) {
    ReportLogic("Fli:WriAudt:E003B", buffer.Describe());
    return 0;
  }
  if (!AssignTo(&buffer, format)) return 0;
  FBlockHeader32 link = file->FindBlockAt(0, descriptor);
  if (link.GetStoragePosition() == -1) {
    ReportCorrupt("Fli:WriAudt:E004A", link.Describe(), nullptr);
    return 0;
  }
  if (!buffer.Replace(link)) {
    ReportCorrupt("Fli:WriAudt:E004B", link.Describe() + " " + file->GetPath(), nullptr);
    return 0;
  }
  return 1;
}

BOOL CFlight::ReadAuditTrail(FFlightFile* file) {
  if (!file) return 0;
  const FBlockDescriptor descriptor(kAuditDescriptor, kAuditTrail);
  const FBlockHeader32 link = file->FindBlockAt(0, descriptor);
  if (link.PointsNowhere()) return 1;
  const FFieldList* format = file->FindFormat(kAuditTrail);
  if (!format) {
    ReportCorrupt("Fli:ReadAudt:E001", kAuditTrail, nullptr);
    return 1;
  }
  FBuffer buffer(0, file);
  return buffer.LoadBlock(link, TRUE) && ExtractFrom(&buffer, format);
}

// ---- the audit-trail record

int CFlight::GetBufferLength(FBuffer* buffer, const FFieldList* format) { return AuditLength(buffer, format, 0); }
int CFlight::AssignTo(FBuffer* buffer, const FFieldList* format) { return WalkAudit(FFieldWriter(buffer), format, 0); }
int CFlight::ExtractFrom(FBuffer* buffer, const FFieldList* format) { return WalkAudit(FFieldReader(buffer), format, 0); }

int CFlight::AuditLength(FBuffer* buffer, const FFieldList* format, int depth) {
  if (!format || !buffer || depth > kDeepestNesting) {
    ReportLogic("Fli:GetBufLen:E001", CString());
    return 0;
  }
  int length = 0;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    switch (field->GetId()) {
      case kAuditTimeStamp: length += FBuffer::GetStringLength(auditTimeStamp_); break;
      case kAuditSource: length += FBuffer::GetStringLength(auditSource_); break;
      case kAuditVersion: length += FBuffer::GetStringLength(auditVersion_); break;
      default:
        length += field->GetKind() == kKindStructure
                      ? AuditLength(buffer, buffer->FindFormat(field->GetDetail()), depth + 1)
                      : buffer->GetEmptyFieldLength(field);
    }
  }
  return length;
}

template <class Io>
int CFlight::WalkAudit(const Io& io, const FFieldList* format, int depth) {
  FBuffer* buffer = io.Buffer();
  if (!format || !buffer || depth > kDeepestNesting) {
    ReportLogic(io.Site("Fli:AsgnTo:E001", "Fli:ExtFrm:E001"), CString());
    return 0;
  }
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    const LONG number = field->GetId();
    const int kind = field->GetKind();
    const char* site = nullptr;
    CString detail;
    if (number == kAuditAction) {
      LONG action = static_cast<LONG>(auditAction_);
      if (!io.Int(action, kind)) {
        site = io.Site("Fli:AsgnTo:E002", "Fli:ExtFrm:E002");
      } else if constexpr (Io::kReading) {
        auditAction_ = static_cast<DWORD>(action);
      }
      detail = StrTraceHex(auditAction_);
    } else if (number == kAuditTimeStamp || number == kAuditSource || number == kAuditVersion) {
      CString& text = number == kAuditTimeStamp ? auditTimeStamp_ : number == kAuditSource ? auditSource_ : auditVersion_;
      // The version has one site, written or read.
      if (!io.String(text, kind))
        site = number == kAuditTimeStamp ? io.Site("Fli:AsgnTo:E003", "Fli:ExtFrm:E003")
               : number == kAuditSource  ? io.Site("Fli:AsgnTo:E004", "Fli:ExtFrm:E004")
                                         : "Fli:AsgnTo:E005";
      detail = "'" + text + "'";
    } else if (kind == kKindStructure) {
      if (!WalkAudit(io, buffer->FindFormat(field->GetDetail()), depth + 1)) return 0;
    } else if (!io.Other(kind) && Io::kReading) {
      return 0;
    }
    if (site) {
      // A failed write shows the value it could not write.
      const CString where = field->GetDisplayName() + " " + buffer->Describe();
      ReportLogic(site, Io::kReading ? where : detail + " " + where);
      return 0;
    }
  }
  return 1;
}
