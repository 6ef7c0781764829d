#include <atomic>
#include <cstdlib>

#include "platform/gdiplus/gdiplus.h"

namespace {
std::atomic<ULONG_PTR> nextToken{1};
std::atomic<bool> startupFails{false};
std::atomic<int> shutdowns{0};
}  // namespace

namespace platform {
void SetGdiplusStartupFails(bool fails) { startupFails = fails; }
int GdiplusShutdownCount() { return shutdowns; }
}  // namespace platform

// Nothing needs starting: Qt's painting works without it. The token only pairs the calls.
GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*) {
  if (!token || !input) return InvalidParameter;
  if (startupFails) return GenericError;
  *token = nextToken++;
  return Ok;
}

void GdiplusShutdown(ULONG_PTR) { ++shutdowns; }

void* GdipAlloc(std::size_t size) { return std::malloc(size ? size : 1); }

void GdipFree(void* block) { std::free(block); }
