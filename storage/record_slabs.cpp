/*
 * Recycles zero-filled memory between reservations, with calloc and free behind it. Give queues a
 * slab and drops the oldest ones past the limits; Take removes the best fit from that queue. The
 * queue and its running size are shared, so both change together under one lock.
 */
#include "storage/record_slabs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

namespace {

// Never destroyed: the slabs kept at exit stay reachable rather than leaked.
std::mutex& KeptLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

// Oldest first.
std::deque<FRecordSlab>& Kept() {
  static auto* kept = new std::deque<FRecordSlab>;
  return *kept;
}

std::size_t& KeptSize() {
  static std::size_t size = 0;
  return size;
}

}  // namespace

FRecordSlab FRecordSlabs::Take(std::size_t count) {
  if (count == 0) return {};
  {
    const std::lock_guard<std::mutex> hold(KeptLock());
    auto& kept = Kept();
    auto best = kept.end();
    // With 64 KB and 8 KB kept, a call for 4 KB gets the 8 KB slab, still marked 8 KB so that Give
    // counts it right.
    for (auto at = kept.begin(); at != kept.end(); ++at)
      if (at->size >= count && (best == kept.end() || at->size < best->size)) best = at;
    if (best != kept.end()) {
      const FRecordSlab slab = *best;
      kept.erase(best);
      KeptSize() -= slab.size;
      // Only count bytes are cleared; the rest of a larger slab may hold old data.
      std::memset(slab.bytes, 0, count);
      return slab;
    }
  }
  auto* bytes = static_cast<BYTE*>(std::calloc(count, 1));
  return bytes ? FRecordSlab{bytes, count} : FRecordSlab{};
}

void FRecordSlabs::Give(FRecordSlab slab) {
  if (!slab.bytes) return;
  if (slab.size > kMostKept) {
    std::free(slab.bytes);
    return;
  }
  std::deque<FRecordSlab> dropped;
  {
    const std::lock_guard<std::mutex> hold(KeptLock());
    auto& kept = Kept();
    kept.push_back(slab);
    KeptSize() += slab.size;
    // The slab just added fits the limits by itself, so the loop stops before reaching it: a ninth
    // small slab pushes out the first.
    while (KeptSize() > kMostKept || static_cast<int>(kept.size()) > kMostKeptSlabs) {
      KeptSize() -= kept.front().size;
      dropped.push_back(kept.front());
      kept.pop_front();
    }
  }
  for (const FRecordSlab& gone : dropped) std::free(gone.bytes);
}

void FRecordSlabs::FreeKept() {
  std::deque<FRecordSlab> dropped;
  {
    const std::lock_guard<std::mutex> hold(KeptLock());
    dropped.swap(Kept());
    KeptSize() = 0;
  }
  for (const FRecordSlab& gone : dropped) std::free(gone.bytes);
}

std::size_t FRecordSlabs::GetKeptSize() {
  const std::lock_guard<std::mutex> hold(KeptLock());
  return KeptSize();
}
