#pragma once
// FProjectionList: the program's projections, built once at start-up and read-only after, so
// any thread may look one up without a lock. The application object serves it; the folders
// below the program find it as the application.
#include "platform/core/types.h"

class FProjection;

class FProjectionList {
 public:
  virtual ~FProjectionList() = default;
  // The first projection of the list whose id equals the low 16 bits; none when there is none.
  virtual FProjection* FindProjection(DWORD id) const = 0;
};

// The projection of the id from the application's list; none without an application that
// serves the list, or without such a projection.
FProjection* FindProgramProjection(DWORD id);
