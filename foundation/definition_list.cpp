/*
 * Finds definitions by scanning the list and cutting the wanted field out of each nested text as
 * it goes. Lookups by key all compare the list's key field, and the first match in list order
 * wins. The cursor reads fields of its current entry in the same way.
 */
#include "foundation/definition_list.h"

#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/nested_csv_list.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"

namespace {

CString FieldOf(const CString& text, int field) { return NestedEntryAt(text, field, TRUE); }

}  // namespace

FDefinitionList FDefinitionList::FDefinitionListFromText(const CString& text, int keyField) {
  FDefinitionList list(keyField);
  list.AppendCopies(FNestedCSVList(text, FALSE, TRUE));
  return list;
}

CString FDefinitionList::GetEntryByKey(const CString& key, BOOL caseFlag) const {
  if (key.IsEmpty()) return CString();
  // A miss hands -1 to GetAt, which must answer it with empty text.
  return GetAt(FindPositionByField(KeyField, key, caseFlag));
}

CString FDefinitionList::FindNestedEntryByKey(const CString& key, int field, BOOL caseFlag) const {
  const int position = FindPositionByField(KeyField, key, caseFlag);
  return position < 0 ? CString() : FieldOf(GetAt(position), field);
}

CString FDefinitionList::LookUp(const CString& text, int field, int flags) const {
  const bool exact = (flags & kExactCase) != 0;
  // Order matters for prefixes: with "f" listed before "ft", the text "ftx" finds "f".
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CString& definition = GetNext(pos);
    const CString key = FieldOf(definition, KeyField);
    const bool match = ((flags & kMatchEqual) && StrEquals(text, key, exact)) ||
                       ((flags & kMatchPrefix) && !key.IsEmpty() && StrStartsWith(text, key, exact, CString()));
    // A match whose field is missing gives empty text, even with kTextWhenNone.
    if (match) return FieldOf(definition, field);
  }
  return (flags & kTextWhenNone) ? text : CString();
}

int FDefinitionList::FindPositionByField(int field, const CString& value, BOOL caseFlag) const {
  int position = 0;
  // GetNext moves pos on in the body while the header counts position, keeping the two in step.
  for (POSITION pos = GetHeadPosition(); pos; ++position) {
    if (StrEquals(FieldOf(GetNext(pos), field), value, caseFlag != 0)) return position;
  }
  return -1;
}

CString FDefinitionListCursor::GetCurrentKey() const {
  return GetCurrentField(list_ ? list_->GetKeyField() : 0, CString());
}

int FDefinitionListCursor::GetCurrentFieldInteger(int field) const {
  const double value = FDecimal::FromText(GetCurrentField(field, CString()), 0, CString(), kDecimalPicture).GetValue();
  // Limits are applied before the cast, because converting a double outside int's range is
  // undefined: 3000000000 gives 2147483647.
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return static_cast<int>(-2147483647 - 1);
  return static_cast<int>(value);
}

BOOL FDefinitionListCursor::CurrentFieldEquals(int field, const CString& value, BOOL caseFlag) const {
  return StrEquals(value, GetCurrentField(field, CString()), caseFlag != 0);
}
