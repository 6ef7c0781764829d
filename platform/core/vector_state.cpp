/*
 * Clears the upper register halves after a cached processor check, because the instruction needs
 * AVX; on other architectures it does nothing.
 */
#include "platform/core/vector_state.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace {

__attribute__((target("avx"))) void ZeroUpperHalves() { _mm256_zeroupper(); }

bool HasAvx() {
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx") != 0);
  return has;
}

}  // namespace
#endif

void platform::SettleVectorState() {
#if defined(__x86_64__)
  if (HasAvx()) ZeroUpperHalves();
#endif
}
