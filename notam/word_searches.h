#pragma once
// FWordSearches: the answers of word searches over a text that stays as it is. The phrase
// parsers search for a word from each position in turn; a search asked again from a later
// position that its last answer still covers is answered without walking the words again, so a
// whole walk stays linear in the words.
#include <vector>

#include "platform/core/cstring.h"

class FWordSearches {
 public:
  // The first position at or after the start that the search finds, -1 when none: the key's
  // last answer where it still holds, else find(start). One key, one search, while the words
  // stay.
  template <class Find>
  int Answer(const CString& key, int start, Find find) {
    if (start < 0) start = 0;
    for (Search& search : searches_) {
      if (!(search.key == key)) continue;
      if (start >= search.from && (search.found < 0 || start <= search.found)) return search.found;
      search = Search{key, start, find(start)};
      return search.found;
    }
    searches_.push_back(Search{key, start, find(start)});
    return searches_.back().found;
  }
  void Clear() { searches_.clear(); }

 private:
  struct Search {
    CString key;
    int from = 0;
    int found = -1;
  };
  std::vector<Search> searches_;
};
