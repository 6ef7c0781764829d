#pragma once
// FStringListIndex: a string list's entries by index in constant time, for walks that jump
// back and forth over a long list (a list's own GetAt walks from its head). Made once from
// the list, it reads the list's entries in place: the list must outlive it and stay unchanged
// while it is used. Reading it from several threads at once is safe.
#include <vector>

#include "foundation/string_list.h"

class FStringListIndex {
 public:
  explicit FStringListIndex(const FStringList& list);

  int GetCount() const { return static_cast<int>(entries_.size()); }
  // As FStringList's: the entry, empty outside the list.
  const CString& GetAt(int index) const;
  // As FStringList's: the first index from start (0 when negative) whose entry equals the
  // text, -1 when none.
  int FindFrom(int start, const CString& text, BOOL exactCase) const;

 private:
  std::vector<const CString*> entries_;
};
