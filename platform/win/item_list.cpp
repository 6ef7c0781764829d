/*
 * Stores the items of a list and answers the text and data requests made of it. Both searches
 * share one circular walk, Find, and differ only in the test they hand it. Positions are checked
 * before use, and a bad one gives -1, or false from Delete, with the list unchanged.
 */
#include "platform/win/item_list.h"

#include <cstring>

#include "platform/core/cstring.h"

namespace platform {

int ItemList::Add(std::string text, bool sorted) {
  std::size_t at = items_.size();
  if (sorted) {
    // The scan stops at the first item that sorts after the text, so equal texts keep the order
    // they were added in. It assumes no order in the list: items added unsorted are compared where
    // they stand.
    at = 0;
    while (at < items_.size() && CompareNoCase(items_[at].text, text) <= 0) ++at;
  }
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Item{std::move(text)});
  return static_cast<int>(at);
}

int ItemList::Insert(int index, std::string text) {
  if (index == -1) index = Count();
  // An index equal to the count is allowed and appends, as -1 does; any other negative index is
  // refused.
  if (index < 0 || index > Count()) return -1;
  items_.insert(items_.begin() + index, Item{std::move(text)});
  return index;
}

bool ItemList::Delete(int index) {
  if (!IsValid(index)) return false;
  items_.erase(items_.begin() + index);
  return true;
}

template <class Match>
int ItemList::Find(int after, Match match) const {
  int n = Count();
  if (n == 0) return -1;
  // An invalid start, such as -1 or 99, begins at item 0. After the last item, start equals n and
  // the remainder below brings it back to 0.
  int start = IsValid(after) ? after + 1 : 0;
  for (int k = 0; k < n; ++k) {
    // With 4 items and after = 2 the order is 3, 0, 1, 2, so the start item itself is tried last
    // and can be found again.
    int i = (start + k) % n;
    if (match(items_[static_cast<std::size_t>(i)].text)) return i;
  }
  return -1;
}

int ItemList::FindPrefix(int after, std::string_view text) const {
  return Find(after, [text](const std::string& item) {
    // The length test comes first, so an item shorter than the text cannot match on the part it
    // has.
    return item.size() >= text.size() && CompareNoCase(std::string_view(item).substr(0, text.size()), text) == 0;
  });
}

int ItemList::FindExact(int after, std::string_view text) const {
  return Find(after, [text](const std::string& item) { return CompareNoCase(item, text) == 0; });
}

// The request carries no buffer size, so the caller must provide room for the text and its ending
// zero, or for one LPARAM when the list has no strings. A null buffer gives the length alone.
LRESULT ItemList::CopyText(int index, bool hasStrings, LPARAM buffer) const {
  if (!IsValid(index)) return -1;
  if (!hasStrings) {
    LPARAM data = At(index).data;
    if (buffer) std::memcpy(reinterpret_cast<void*>(buffer), &data, sizeof data);
    return sizeof data;
  }
  const std::string& text = At(index).text;
  if (buffer) std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  // The ending zero is copied but not counted, which agrees with TextLength.
  return static_cast<LRESULT>(text.size());
}

LRESULT ItemList::TextLength(int index, bool hasStrings) const {
  if (!IsValid(index)) return -1;
  return hasStrings ? static_cast<LRESULT>(At(index).text.size()) : static_cast<LRESULT>(sizeof(LPARAM));
}

LRESULT ItemList::SetData(int index, LPARAM data) {
  if (!IsValid(index)) return -1;
  At(index).data = data;
  return TRUE;
}

}  // namespace platform
