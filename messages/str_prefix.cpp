/*
 * Decides whether a text begins with a prefix, and finds the first list entry that does.
 * StrStartsWith does the comparing for the two functions that walk a string list, directly or
 * through StrMatchesPrefix, which adds the flags. The search in items is left to FItemList.
 */
#include "messages/str_prefix.h"

#include "foundation/item_list.h"
#include "foundation/string_list.h"
#include "messages/str_search.h"
#include "messages/str_units.h"

bool StrStartsWith(const CString& text, const CString& prefix, bool caseSensitive, const CString& followers) {
  if (text.IsEmpty() || prefix.IsEmpty()) return false;
  if (StrEquals(text, prefix, caseSensitive)) return true;
  const std::string_view t = text.view();
  const std::size_t n = prefix.view().size();
  // Equal texts have returned already. From here on a byte exists at n for the checks below.
  if (n >= t.size()) return false;
  const std::string_view head = t.substr(0, n);
  const bool begins = caseSensitive ? head == prefix.view() : platform::CompareNoCase(head, prefix.view()) == 0;
  // The prefix must end where a character of the text ends, not within a multi-byte letter.
  if (!begins || !str_units::IsStart(t, static_cast<int>(n))) return false;
  return followers.IsEmpty() || followers.view().find(str_units::At(t, static_cast<int>(n))) != std::string_view::npos;
}

bool StrMatchesPrefix(const CString& text, const CString& prefix, int flags) {
  if (!(flags & kStrMatchPrefix)) return false;
  if (!StrStartsWith(text, prefix, (flags & kStrMatchExact) != 0, CString())) return false;
  if (!(flags & kStrMatchDigitsAfter)) return true;
  // "ASK21B" after "ASK" leaves "21B", which is refused. Equal texts leave nothing, which passes.
  const CString rest = text.Mid(prefix.GetLength());
  return rest.IsEmpty() || StrIsDigits(rest);
}

int StrFindPrefixInList(const CString& text, const FStringList* list, bool caseSensitive) {
  if (!list) return -1;
  int index = 0;
  for (POSITION pos = list->GetHeadPosition(); pos; ++index) {
    // GetNext has already moved pos on, but index still belongs to the string compared here.
    if (StrStartsWith(text, list->GetNext(pos), caseSensitive, CString())) return index;
  }
  return -1;
}

int StrFindPrefixInItems(const CString& text, const FItemList* items, bool caseSensitive) {
  if (!items) return -1;
  const FItem* item = items->FindByPrefix(text, caseSensitive, CString());
  return item ? items->IndexOf(item) : -1;
}

int StrFindMatchingPrefix(const CString& text, const FStringList& list, int flags) {
  int index = 0;
  for (POSITION pos = list.GetHeadPosition(); pos; ++index) {
    if (StrMatchesPrefix(text, list.GetNext(pos), flags)) return index;
  }
  return -1;
}
