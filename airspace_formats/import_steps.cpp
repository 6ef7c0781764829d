/*
 * Provides the steps around reading a text airspace file: BeginTextImport starts the log and the
 * progress, ReadOutsideLine supplies the lines, and CompleteTextImport ends them in turn. The run
 * log may be absent; its lines are then left out while status and progress go on.
 */
#include "airspace_formats/import_steps.h"

#include "airspace/airspace.h"
#include "airspace/airspace_merge.h"
#include "airspace_formats/string_ids.h"
#include "foundation/import_status.h"
#include "foundation/item.h"
#include "foundation/text_file.h"
#include "messages/message.h"
#include "messages/outside_text.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/work_progress.h"

BOOL ReadOutsideLine(FTextFile& file, FItem& line) {
  if (!file.ReadNumberedLine(line, TRUE)) return FALSE;
  // Plain ASCII is valid UTF-8, so only lines with other bytes can need the conversion.
  if (!StrIsValidUtf8(line.GetNameRef())) line.SetName(StrFromOutside(line.GetNameRef()));
  return TRUE;
}

void LogImportFileLine(UINT textId, UINT operationId, const CString& path) {
  if (FRunLog* log = GetRunLog())
    log->WriteLog(FMessage::WithTwoArguments(textId, StrLoad(operationId), path).GetText(), 0, 0);
}

void BeginTextImport(const FAirspaceMerge& merge, FTextFile& file, FImportStatus& status) {
  status.SetMode(1, status.GetModeTextId());
  if (FRunLog* log = GetRunLog()) log->WriteLog(CString(), 0, 0);
  LogImportFileLine(kIdsStartedFromFile, merge.GetOperationId(), merge.GetPath());
  merge.Progress().Begin(kIdsImportingDefinitions, static_cast<LPARAM>(file.GetLength()));
}

void NoteFileRead(const FTextFile& file, FImportStatus& status, const CString& path) {
  status.SetFile(path, 0);
  status.SetLinesRead(file.GetLineCount());
}

void CompleteTextImport(const FAirspaceMerge& merge, FTextFile& file, FImportStatus& status) {
  merge.Progress().End();
  // The line count is taken while the file is still open.
  NoteFileRead(file, status, merge.GetPath());
  file.Close();
  status.LogCountsFromId(merge.GetOperationId());
  LogImportFileLine(kIdsCompletedFromFile, merge.GetOperationId(), merge.GetPath());
}

// The airspace must not be null and has to outlive the hold, since the destructor calls it again,
// on early returns as well.
FAirspaceIndexHold::FAirspaceIndexHold(FAirspace* airspace) : airspace_(airspace) { airspace_->HoldIndexes(TRUE); }

FAirspaceIndexHold::~FAirspaceIndexHold() { airspace_->HoldIndexes(FALSE); }
