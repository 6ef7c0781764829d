#include "messages/object_describers.h"

#include "foundation/item.h"
#include "foundation/pointer_list.h"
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
