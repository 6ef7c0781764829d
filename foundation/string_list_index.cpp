/*
 * Keeps one pointer per list entry, in list order, so that reading by index needs no walk.
 */
#include "foundation/string_list_index.h"

#include "messages/str_search.h"

FStringListIndex::FStringListIndex(const FStringList& list) {
  entries_.reserve(static_cast<size_t>(list.GetCount()));
  for (POSITION pos = list.GetHeadPosition(); pos;) entries_.push_back(&list.GetNext(pos));
}

const CString& FStringListIndex::GetAt(int index) const {
  // Static, because the reference returned for an index outside the list must outlive the call.
  static const CString kNone;
  return index >= 0 && index < GetCount() ? *entries_[static_cast<size_t>(index)] : kNone;
}

int FStringListIndex::FindFrom(int start, const CString& text, BOOL exactCase) const {
  for (int index = start < 0 ? 0 : start; index < GetCount(); ++index) {
    if (StrEquals(*entries_[static_cast<size_t>(index)], text, exactCase)) return index;
  }
  return -1;
}
