#pragma once
// Memory for the record blocks a table reserves at once: one zero-filled slab a reservation,
// and the slabs of tables deleted kept for the next reservations, up to a limit. A flight's
// blocks freed to the heap were handed back to the system and faulted in again, page by page,
// by the next import; a kept slab is only cleared.
//
// Safe from any thread.
#include <cstddef>

#include "platform/core/types.h"

struct FRecordSlab {
  BYTE* bytes = nullptr;
  // What the slab holds, at least what was asked for.
  std::size_t size = 0;
};

class FRecordSlabs {
 public:
  // Kept slabs add up to at most this; a larger one is freed at once.
  static constexpr std::size_t kMostKept = 32u << 20;
  static constexpr int kMostKeptSlabs = 8;

  // At least count zero-filled bytes: the smallest kept slab that holds them, else a new one.
  // None when memory is short.
  static FRecordSlab Take(std::size_t count);
  // Kept for a later Take; the oldest kept go while the limits are passed.
  static void Give(FRecordSlab slab);
  // The kept slabs freed.
  static void FreeKept();
  static std::size_t GetKeptSize();
};
