#pragma once
// The items of a list box or of a combo box's list: texts, pointer-sized data, row
// heights and selection marks, with the Windows rules for sorted adding and searching.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

namespace platform {

class ItemList {
 public:
  struct Item {
    std::string text;
    LPARAM data = 0;
    int height = 0;  // variable-height owner-drawn rows only
    bool selected = false;  // multiple-selection lists only
  };

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsValid(int index) const { return index >= 0 && index < Count(); }
  Item& At(int index) { return items_[static_cast<std::size_t>(index)]; }
  const Item& At(int index) const { return items_[static_cast<std::size_t>(index)]; }

  // Adds at the end, or sorted: after every item that compares less or equal without regard
  // to case. Returns the index.
  int Add(std::string text, bool sorted);
  // Inserts before index; -1 appends. -1 when index is past the end.
  int Insert(int index, std::string text);
  bool Delete(int index);
  void Clear() { items_.clear(); }

  // The first item after `after` (-1: from the start) whose text begins with text (Exact: is
  // text), without regard to case, going round to the start and stopping at `after`; -1 when
  // none matches.
  int FindPrefix(int after, std::string_view text) const;
  int FindExact(int after, std::string_view text) const;

  // The answers to the get-text, text-length, get-data and set-data messages, the same for
  // both kinds of list; -1 (LB_ERR, CB_ERR) for an index past the end. A list without strings
  // gives its items' data as their text.
  LRESULT CopyText(int index, bool hasStrings, LPARAM buffer) const;
  LRESULT TextLength(int index, bool hasStrings) const;
  LRESULT Data(int index) const { return IsValid(index) ? At(index).data : -1; }
  LRESULT SetData(int index, LPARAM data);

 private:
  template <class Match>
  int Find(int after, Match match) const;

  std::vector<Item> items_;
};

}  // namespace platform
