#pragma once
// The file positions met in one walk along links, so that a link back to one of them ends the
// walk instead of looping. A sound file's blocks lie in rising order, as they were written: the
// first is held apart and later rising ones appended to a vector, so a chain of one block
// allocates nothing and a tree of thousands of records a few times; any other position goes to
// a set.
#include <algorithm>
#include <set>
#include <vector>

#include "platform/core/types.h"

class FVisitedPositions {
 public:
  // False when the position was met before.
  bool Add(DWORD position) {
    if (!hasFirst_) {
      first_ = position;
      hasFirst_ = true;
      return true;
    }
    if (position == first_) return false;
    // Above every position met so far (the others all lie below the highest): new.
    if (position > (rising_.empty() ? first_ : rising_.back())) {
      rising_.push_back(position);
      return true;
    }
    if (std::binary_search(rising_.begin(), rising_.end(), position)) return false;
    return others_.insert(position).second;
  }

 private:
  bool hasFirst_ = false;
  DWORD first_ = 0;
  // Each above the one before and above the first.
  std::vector<DWORD> rising_;
  std::set<DWORD> others_;
};
