#include <atomic>
#include <cstdlib>

#include "platform/gdiplus/gdiplus.h"

namespace {
std::atomic<ULONG_PTR> nextToken{1};
}

// Nothing needs starting: Qt's painting works without it. The token only pairs the calls.
GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*) {
  if (!token || !input) return InvalidParameter;
  *token = nextToken++;
  return Ok;
}

void GdiplusShutdown(ULONG_PTR) {}

void* GdipAlloc(std::size_t size) { return std::malloc(size ? size : 1); }

void GdipFree(void* block) { std::free(block); }
