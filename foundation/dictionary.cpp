#include "foundation/dictionary.h"

#include "foundation/string_list.h"
#include "messages/application.h"
#include "storage/value_kinds.h"

FDictionary::FDictionary() { Formats.SetOwnsElements(TRUE); }

BOOL FDictionary::AddFormat(FFieldList* format) { return Formats.AddUnique(format); }

void FDictionary::ListFormat(FFormatList& list, const CString& name) const {
  const FFieldList* format = FindFormat(name);
  if (!format) {
    if (FApplication* application = GetApplication()) application->ReportLogicError("Dict:ListFmt:E001", name);
    return;
  }
  if (list.Includes(format)) return;
  list.Add(const_cast<FFieldList*>(format));
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    if (field->GetKind() == kKindStructure) ListFormat(list, field->GetDetail());
  }
}

FFormatList* FDictionary::ListFormats(const FStringList& names) const {
  auto* list = new FFormatList();
  for (POSITION at = names.GetHeadPosition(); at;) ListFormat(*list, names.GetNext(at));
  return list;
}
