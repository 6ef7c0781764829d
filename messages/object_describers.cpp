#include "messages/object_describers.h"

#include "foundation/definition_set.h"
#include "foundation/item.h"
#include "foundation/pointer_list.h"
#include "foundation/string_list.h"
#include "messages/str_build.h"
#include "messages/string_words.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

CString StrDescribeNull() { return StrAngleBracket(StrLoad(kIdsNullWord), CString()); }

CString StrDescribeObject(const FObject* object) {
  if (!object) return StrDescribeNull();
  return StrAngleBracket(StrJoin(StrTracePointer(object), StrTraceText(object->GetDisplayName())), CString());
}

CString StrDescribeItem(const FItem* item) { return item ? StrDescribeItemFields(*item) : StrDescribeNull(); }

CString StrDescribeItemFields(const FItem& item) {
  return StrAngleBracket(
      StrJoin(StrTraceHex(static_cast<DWORD>(item.GetId())), StrTraceInt(item.GetId()), StrTraceText(item.GetName())),
      CString());
}

CString StrDescribePointerList(const FPointerList* list) {
  return list ? StrDescribePointerListFields(*list) : StrDescribeNull();
}

CString StrDescribePointerListFields(const FPointerList& list) {
  return StrAngleBracket(StrJoin(StrTraceText(list.GetDisplayName()), StrTraceInt(static_cast<int>(list.GetCount()))),
                         CString());
}

CString StrDescribeStringList(const FStringList& list) {
  FStringList quoted;
  int used = 0;  // 1 + the lengths of the quoted entries, 0 before the first
  POSITION pos = list.GetHeadPosition();
  while (pos) {
    const CString& entry = list.GetAt(pos);
    if (entry.GetLength() + used > 80) break;
    const CString shown = StrQuoted(entry, true);
    quoted.AddTail(shown);
    used += (used == 0 ? 1 : 0) + shown.GetLength();
    list.GetNext(pos);
  }
  if (pos) quoted.AddTail("...");
  return StrAngleBracket(StrJoin(StrTraceInt(static_cast<int>(list.GetCount())), quoted.GetCSVLine(TRUE, FALSE)), CString());
}

CString StrDescribeStringListOrNull(const FStringList* list) { return list ? StrDescribeStringList(*list) : CString("''"); }

CString StrDescribeDefinitionSetFields(const FDefinitionSet& set) {
  return StrAngleBracket(StrJoin(StrTraceHex(static_cast<DWORD>(set.GetId())), StrTraceInt(set.GetId()),
                                 StrTraceText(set.GetName()), StrTraceInt(set.GetCount())),
                         CString());
}

CString StrDescribeDefinitionSet(const FDefinitionSet* set) {
  return set ? StrDescribeDefinitionSetFields(*set) : StrParenthesised(StrLoad(kIdsNullWord), false);
}
