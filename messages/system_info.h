#pragma once
// What the library tells of the machine and the program: the running thread.
#include "platform/core/types.h"

// Whether the calling thread is a given one (callers pass the application's MainThreadId).
class FCurrentThread {
 public:
  int IsThread(DWORD threadId) const;
};
