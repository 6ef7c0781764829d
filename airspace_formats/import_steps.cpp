#include "airspace_formats/import_steps.h"

#include "airspace/airspace.h"
#include "messages/application.h"
#include "messages/message.h"
#include "messages/str_build.h"

void LogImportFileLine(UINT textId, UINT operationId, const CString& path) {
  GetApplication()->WriteLog(FMessage::WithTwoArguments(textId, StrLoad(operationId), path).GetText(), 0, 0);
}

FAirspaceIndexHold::FAirspaceIndexHold(FAirspace* airspace) : airspace_(airspace) { airspace_->HoldIndexes(TRUE); }

FAirspaceIndexHold::~FAirspaceIndexHold() { airspace_->HoldIndexes(FALSE); }
