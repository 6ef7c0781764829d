#pragma once
// The file positions met in one walk along a chain of links, so that a link back to one of them
// ends the walk instead of looping. The first is held apart: most chains are one block long,
// and a set would allocate for it.
#include <set>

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
    return position != first_ && rest_.insert(position).second;
  }

 private:
  bool hasFirst_ = false;
  DWORD first_ = 0;
  std::set<DWORD> rest_;
};
