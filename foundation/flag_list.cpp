/*
 * Builds a table of named flags from text, then uses it both ways: GetNames tests each item's bits
 * against a flag word in list order, and ParseFlags looks names up and ors their ids.
 */
#include "foundation/flag_list.h"

#include "foundation/csv_list.h"
#include "foundation/nested_csv_list.h"

FFlagList::FFlagList(const CString& text) {
  const FNestedCSVList groups(text, FALSE, TRUE);
  for (POSITION pos = groups.GetHeadPosition(); pos;) {
    const FCSVList fields(groups.GetNext(pos), TRUE);
    AddItem(fields.GetIntAt(0, 0), fields.GetAt(1), FALSE);
  }
}

CString FFlagList::GetNames(DWORD flags, BOOL bracket) const {
  FStringList names;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(ElementAt(GetNext(pos)));
    const DWORD bits = item ? static_cast<DWORD>(item->GetId()) : 0;
    // An id of several bits needs them all: id 3 is left out for flags 1 and named for flags 7.
    if (item && (flags & bits) == bits) names.Append(item->GetName());
  }
  return names.GetCommaText(bracket);
}

DWORD FFlagList::ParseFlags(const CString& text, BOOL exactCase) const {
  DWORD flags = 0;
  const FCSVList names(text, TRUE);
  for (POSITION pos = names.GetHeadPosition(); pos;) flags |= static_cast<DWORD>(FindIdByName(names.GetNext(pos), exactCase));
  return flags;
}
