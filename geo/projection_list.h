#pragma once
// FProjectionList: the program's projections, built once at start-up and read-only after, so
// any thread may look one up without a lock. The application object serves it and installs it
// as the program's list; the folders below the program find it there.
#include "platform/core/types.h"

class FProjection;

class FProjectionList {
 public:
  virtual ~FProjectionList();
  // The first projection of the list whose id equals the low 16 bits; none when there is none.
  virtual FProjection* FindProjection(DWORD id) const = 0;

 protected:
  FProjectionList() = default;
  // This list becomes the program's until it is destroyed; the first installed stays.
  void Install();
};

// The projection of the id from the program's list; none without an installed list, or
// without such a projection.
FProjection* FindProgramProjection(DWORD id);
