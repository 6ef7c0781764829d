#include "airspace_formats/import_steps.h"

#include "airspace/airspace.h"
#include "airspace_formats/string_ids.h"
#include "foundation/import_status.h"
#include "foundation/item.h"
#include "foundation/main_window_progress.h"
#include "foundation/text_file.h"
#include "messages/application.h"
#include "messages/message.h"
#include "messages/outside_text.h"
#include "messages/str_build.h"

BOOL ReadOutsideLine(FTextFile& file, FItem& line) {
  if (!file.ReadNumberedLine(line, TRUE)) return FALSE;
  if (!StrIsValidUtf8(line.GetNameRef())) line.SetName(StrFromOutside(line.GetNameRef()));
  return TRUE;
}

void LogImportFileLine(UINT textId, UINT operationId, const CString& path) {
  GetApplication()->WriteLog(FMessage::WithTwoArguments(textId, StrLoad(operationId), path).GetText(), 0, 0);
}

void BeginTextImport(FTextFile& file, FImportStatus& status, UINT operationId, const CString& path) {
  status.SetMode(1, status.GetModeTextId());
  GetApplication()->WriteLog(CString(), 0, 0);
  LogImportFileLine(kIdsStartedFromFile, operationId, path);
  SendProgressBegin(kIdsImportingDefinitions, static_cast<LPARAM>(file.GetLength()));
}

void NoteFileRead(const FTextFile& file, FImportStatus& status, const CString& path) {
  status.SetFile(path, 0);
  status.SetLinesRead(file.GetLineCount());
}

void CompleteTextImport(FTextFile& file, FImportStatus& status, UINT operationId, const CString& path) {
  SendProgressEnd();
  NoteFileRead(file, status, path);
  file.Close();
  status.LogCountsFromId(operationId);
  LogImportFileLine(kIdsCompletedFromFile, operationId, path);
}

FAirspaceIndexHold::FAirspaceIndexHold(FAirspace* airspace) : airspace_(airspace) { airspace_->HoldIndexes(TRUE); }

FAirspaceIndexHold::~FAirspaceIndexHold() { airspace_->HoldIndexes(FALSE); }
