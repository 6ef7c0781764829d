/*
 * Loads the reason texts once, on construction; both lookups then search the list by failure code,
 * and an unknown code gives an empty text.
 */
#include "import/import_error_list.h"

#include "import/string_ids.h"
#include "messages/run_log.h"
#include "messages/message.h"
#include "messages/str_build.h"

FImportErrorList::FImportErrorList() {
  static constexpr UINT kTexts[] = {kIdsFailFile,     kIdsFailMissingHeader, kIdsFailUnsupported, kIdsFailCancelled,
                                    kIdsFailOutsideChart, kIdsFailNoFixes,   kIdsFailErrorLimit,  kIdsFailWarningLimit,
                                    kIdsFailLogic,    kIdsFailSystem};
  // The position in the array sets the code: kIdsFailFile gets 5, kIdsFailSystem, the tenth, 14.
  // Inserting an entry shifts the codes after it.
  LONG code = 5;
  for (UINT id : kTexts) AddItem(code++, StrLoad(id), FALSE);
}

CString FImportErrorList::GetReason(int code) const {
  const FItem* item = FindById(code);
  return item ? item->GetName() : CString();
}

CString FImportErrorList::GetLogText(int code) const {
  const FItem* item = FindById(code);
  if (!item) {
    if (FRunLog* app = GetRunLog()) app->ReportLogicError("ImpErrLst:GetLogTxt:E001", CString());
    return CString();
  }
  return FMessage::WithArgument(kIdsImportTerminated, item->GetName()).GetText();
}
