/*
 * Compares a window's owning thread with the calling one and, unless NDEBUG is defined, prints
 * both and aborts when they differ.
 */
#include "platform/win/thread_contract.h"

#include <cstdio>
#include <cstdlib>

#include "platform/sys/threads.h"

namespace platform::detail {

void RequireWindowThread(DWORD owner, const char* call) {
#ifndef NDEBUG
  DWORD self = GetCurrentThreadId();
  if (owner == self) return;
  std::fprintf(stderr, "%s: window of thread %lu used on thread %lu\n", call, static_cast<unsigned long>(owner),
               static_cast<unsigned long>(self));
  std::abort();
#else
  (void)owner;
  (void)call;
#endif
}

}  // namespace platform::detail
