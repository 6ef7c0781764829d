#include "platform/sys/heap_growth.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace platform {
namespace {

// The huge page the kernel makes of a region asked for them.
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// Blocks the heap serves itself up to; past it each is mapped on its own, and its pages fault
// again at every allocation.
constexpr std::size_t kOwnBlocks = std::size_t{32} << 20;

}  // namespace

void GrowHeapInLargeSteps() {
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnBlocks));
  mallopt(M_TOP_PAD, static_cast<int>(kHeapGrowthStep));
  // A block larger than the heap's free end makes it grow by the step now, so the step lies past
  // the block, untouched, up to the heap's end.
  const std::size_t free = mallinfo2().keepcost;
  if (free >= kHeapGrowthStep) return;
  const std::size_t size = free + 64 * 1024;
  void* probe = std::malloc(size);
  if (!probe) return;
  const auto block = reinterpret_cast<std::uintptr_t>(probe);
  std::free(probe);
  const auto first = (block + size + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
  // Only the heap's own end: a heap that could not grow there maps its memory elsewhere.
  if (block >= end || end - block > 2 * kHeapGrowthStep || end <= first) return;
  // Where the kernel makes no huge pages on request this changes nothing.
  madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace platform
