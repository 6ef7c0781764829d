#include "waypoints/waypoints.h"

#include <new>

#include "foundation/dword_option.h"
#include "foundation/file_definitions.h"
#include "foundation/main_window_progress.h"
#include "foundation/replacement.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "geo/active_map.h"
#include "geo/projection.h"
#include "geo/projection_list.h"
#include "geo/string_ids.h"
#include "messages/active_views.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "platform/sys/file.h"
#include "platform/sys/work_files.h"
#include "storage/blocked_file.h"
#include "waypoints/label_index.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoint_file.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_record_list.h"
#include "waypoints/waypoint_table_cursor.h"

CString FWaypointBlock::GetRecordKey(int i) const {
  return GetRecordText(i, CWaypointRecord::kNameOffset, FWaypoint::kNameLength);
}

CString FWaypointBlock::GetRecordLabel(int i) const {
  return GetRecordText(i, CWaypointRecord::kLabelOffset, FWaypoint::kLabelLength);
}

FWaypoints::FWaypoints(const CString& path) : FRecordTable(kFileTypeWaypoint, CWaypointRecord::kStoredLength, path) {
  SetFlags(kUniqueKeys);
  SetLayoutVersion(kExtensionVersion);
  temporary_.GetItem().SetName(StrLoad(kIdsTempWord) + " " + StrLoad(kIdsWaypointsWord));
  // Two programs may have one waypoint file open (two users, a shared folder).
  WatchForOtherWriters();
}

FWaypoints::~FWaypoints() = default;

CString FWaypoints::GetDefaultHighKey() const { return CString('Z', FWaypoint::kNameLength); }

FRecordBlock* FWaypoints::MakeBlock(const FRecordBlock* templateBlock, LONG position) {
  return new (std::nothrow) FWaypointBlock(this, templateBlock, position);
}

FRecord* FWaypoints::MakeRecord(const CTableCursor* cursor, int withExtension) {
  if (!cursor || cursor->IsUnpositioned()) return nullptr;
  auto* record = new (std::nothrow) CWaypointRecord(cursor->GetRecord(), cursor->GetRecordNumber());
  if (record && withExtension) {
    // Without the file the record comes without its columns.
    CloseKeptFile();
    FBlockedFile file(this);
    if (file.OpenWithHeader()) {
      record->ReadExtension(file, file.GetLayoutVersion());
      file.Close();
    }
  }
  return record;
}

BOOL FWaypoints::WriteNewFile() {
  FWaypointFile file(this);
  if (!file.Create(ActiveChartProjectionId())) {
    if (file.IsOpen()) file.Close();
    return 0;
  }
  const BOOL written = WriteBlocks(&file);
  file.Close();
  return written;
}

int FWaypoints::CreateFile() {
  if (!WriteNewFile()) return 0;
  if (FRunLog* log = GetRunLog()) {
    const CString description = GetFileDefinitions() ? GetFileDefinitions()->GetField(kFileTypeWaypoint, 1) : CString();
    log->WriteLog(FMessage::WithTwoArguments(kIdsFileCreated, description, GetPathName()).GetText(), 0, FALSE);
  }
  return 1;
}

int FWaypoints::Load() {
  if (GetPathName().IsEmpty()) {
    FMessage::WithTwoArguments(kIdsNoReferenceData, StrLoad(kIdsWaypointsWord), ActiveChartName())
        .ShowWarning();
    return 1;
  }
  // What a save killed part way left beside the file goes before anyone is offered it.
  platform::RemoveStaleWorkFiles(platform::FinalTarget(GetPathName()));
  FWaypointFile file(this);
  if (!file.Open()) return 0;
  // Records of another length would be read as waypoints all the same.
  if (file.GetRecordLength() != CWaypointRecord::kStoredLength) {
    ReportCorrupt("Wpts:Load:E001", CString(std::to_string(file.GetRecordLength())), &file);
    if (file.IsOpen()) file.Close();
    return 0;
  }
  if (!TakeHeader(&file)) {
    if (file.IsOpen()) file.Close();
    return 0;
  }
  const WORD stored = file.GetProjectionId();
  if (stored != ActiveChartProjectionId()) {
    const FProjection* projection = FindProgramProjection(stored);
    const CString unknown = StrLoad(kIdsUnknownWord);
    FMessage::WithThreeArguments(kIdsProjectionMismatch, HasActiveChart() ? ActiveChartName() : unknown, GetPathName(),
                                 projection ? projection->GetName() : unknown)
        .ShowWarning();
    file.Close();
    return 0;
  }
  SendProgressBegin(kIdsLoadingWaypoints, file.GetSlots());
  const BOOL read = ReadBlocks(&file);
  SendProgressEnd();
  // A chain broken after its first block keeps what came before, read-only.
  const BOOL kept = read || IsReadOnly();
  if (!kept || !DropDamagedRecords(file)) {
    if (file.IsOpen()) file.Close();
  }
  if (!kept) return 0;
  if (!read) ShowDamagedReadOnly();
  RebuildLabelMap();
  if (FRunLog* log = GetRunLog())
    log->WriteLog(FMessage::WithArgument(kIdsLoadingWaypointsFrom, GetPathName()).GetText(), 0, FALSE);
  if (FFlagOption("REPORTS,Table,0,waypoints").IsSet() && FFlagOption("REPORTS,Table,0,load").IsSet())
    WriteTableReport();
  return 1;
}

BOOL FWaypoints::ReplaceAllRecords(const FWaypointRecordList& records) {
  const LONG count = CountRecords();
  if (count > 0 &&
      !FMessage::WithTwoArguments(kIdsReplaceAllWaypoints, CString(std::to_string(count)), GetFileName()).AskYesNo())
    return 0;
  if (!RewriteFileWith(records)) return 0;
  UpdateActiveViews(kHintWaypointsChanged);
  return 1;
}

BOOL FWaypoints::RewriteFileWith(const FWaypointRecordList& records) {
  if (GetPathName().IsEmpty()) return 0;
  // The new table is filled in a work file of its own beside the old one, which it replaces only
  // when every record went in: a transfer that fails part-way leaves the old waypoints as they were.
  FReplacement replacement(GetPathName());
  BOOL filled = 0;
  {
    FWaypoints staged(replacement.GetWorkPath());
    staged.NameInMessages(GetPathName());
    filled = staged.AddEmptyBlock() && staged.WriteNewFile();
    // One change: nothing reads the work file before it is in place, so no record needs a commit.
    ChangeTogether together(&staged);
    for (int i = 0; filled && i < static_cast<int>(records.GetCount()); ++i) {
      const CWaypointRecord* record = records.GetRecordAt(i);
      const LONG result = record ? staged.InsertRecord(*record, 0) : kResultInserted;
      filled = result == kResultInserted || result == kResultReplaced;
    }
    filled = together.Finish(filled);
  }
  if (!filled || !replacement.PutInPlace()) return 0;
  ClearBlocks();
  return Load();
}

BOOL FWaypoints::RewriteAsVersion3() {
  FWaypointRecordList records;
  {
    // The cursor keeps the file open for its walk: closed before the file is replaced.
    FWaypointTableCursor cursor(this);
    while (cursor.Next()) {
      std::unique_ptr<CWaypointRecord> record = cursor.GetWaypointRecord();
      if (!record) return 0;
      records.Add(record.release());
    }
  }
  if (!RewriteFileWith(records)) return 0;
  if (FRunLog* log = GetRunLog())
    log->WriteLog(FMessage::WithArgument(kIdsRewrittenAsVersion3, GetPathName()).GetText(), 0, FALSE);
  return 1;
}

LONG FWaypoints::InsertRecord(const CWaypointRecord& record, int options) {
  // A version-2 file has no place for SOURCE and ELEVATION: rather than drop them, the file
  // becomes version 3 first.
  if (GetLayoutVersion() != kExtensionVersion && record.HasVersion3Columns()) {
    const CString current = (options & kRemoveCurrent) && !GetCursor()->IsUnpositioned()
                                ? CWaypointRecord::ReadWaypoint(GetCursor()->GetRecord()).GetName()
                                : CString();
    CloseKeptFile();
    if (!RewriteAsVersion3()) return kResultFailed;
    if (!current.IsEmpty()) FindKey(current, -1);
  }
  CWaypointRecord copy(record);
  copy.DetachFromFile();
  AddRecord(&copy, options & (kConfirmReplace | kRemoveCurrent));
  const LONG result = GetLastResult();
  if (labelIndex_ && (options & kRemoveCurrent))
    labelIndex_.reset();
  else if (labelIndex_ && (result == kResultInserted || result == kResultReplaced))
    labelIndex_->Put(record.GetName(), record.GetLabel());
  if (options & kInsertRebuildLabels) RebuildLabelMap();
  return result;
}

int FWaypoints::RebuildLabelMap() {
  labelMap_.Clear(static_cast<std::size_t>(CountRecords()));
  labelIndex_.reset();
  CTableCursor cursor(this, 0);
  while (cursor.Next())
    labelMap_.Add(reinterpret_cast<const char*>(cursor.GetRecord() + CWaypointRecord::kLabelOffset),
                  cursor.GetRecordNumber());
  labelMap_.Finish();
  return 0;
}

LONG FWaypoints::FindLabel(const CString& label) const { return labelMap_.Find(label.view()); }
