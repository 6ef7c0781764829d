/*
 * Lays shade colours over 32-bit pixels in vectors of eight where the processor has AVX2. A group
 * of coverage bytes picks its shades from a table, then the pixels are loaded, blended and stored
 * back. Runs shorter than eight, and what is left at the end of longer ones, go to LayCoverage and
 * LayOverRun. On other architectures the query answers false and the blending functions abort, so
 * callers must ask it first.
 */
#include "platform/gdiplus/eight_pixel_blend.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/gdiplus/byte_mul.h"

namespace platform::gdiplus {

#if defined(__x86_64__)
namespace {

typedef std::uint32_t Eight __attribute__((vector_size(32)));

// The target attribute lets this function use AVX2 while the rest of the file stays at the build's
// baseline. The casts only relabel the same 32 bytes.
[[gnu::target("avx2")]] inline __m256i LayOverEight(__m256i pixels, __m256i colours) {
  auto eight = reinterpret_cast<Eight>(pixels);
  LayOverLanes(eight, reinterpret_cast<Eight>(colours));
  return reinterpret_cast<__m256i>(eight);
}

// The shades of eight coverages, gathered by one instruction.
[[gnu::target("avx2")]] inline __m256i ShadesOfEight(std::uint64_t eight, const std::uint32_t* shades) {
  // Each byte widens to a 32-bit index, the lowest byte first, which keeps memory order. If byte 3
  // is 200, lane 3 loads shades[200], 800 bytes in.
  const __m256i at = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight)));
  return _mm256_i32gather_epi32(reinterpret_cast<const int*>(shades), at, 4);
}

}  // namespace

bool BlendsEightAtATime() {
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
  return has;
}

[[gnu::target("avx2")]] void BlendWholeBlockByEights(std::uint32_t* target, const std::uint8_t* cells,
                                                      const std::uint8_t* second, const std::uint32_t* shades) {
  for (int part = 0; part < 16; part += 8) {
    std::uint64_t eight, again = 0;
    std::memcpy(&eight, cells + part, sizeof eight);
    // Without a second row, again stays 0 and its pass below is skipped.
    if (second) std::memcpy(&again, second + part, sizeof again);
    if ((eight | again) == 0) continue;
    auto* const at = reinterpret_cast<__m256i*>(target + part);
    __m256i pixels = _mm256_loadu_si256(at);
    // One nonzero coverage sends all eight through the blend, so shades[0] must be a colour that
    // leaves pixels unchanged.
    if (eight != 0) pixels = LayOverEight(pixels, ShadesOfEight(eight, shades));
    if (again != 0) pixels = LayOverEight(pixels, ShadesOfEight(again, shades));
    _mm256_storeu_si256(at, pixels);
  }
}

[[gnu::target("avx2")]] void LayCoverageByEights(std::uint32_t* pixels, const std::uint8_t* cover, int count,
                                                  const std::uint32_t* shades) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, cover + i, sizeof eight);
    if (eight == 0) continue;
    auto* const at = reinterpret_cast<__m256i*>(pixels + i);
    _mm256_storeu_si256(at, LayOverEight(_mm256_loadu_si256(at), ShadesOfEight(eight, shades)));
  }
  // With a count of 27 the loop stops at i = 24 and three pixels remain here; a multiple of eight
  // leaves none.
  LayCoverage(pixels + i, cover + i, count - i, shades);
}

[[gnu::target("avx2")]] void LayOverRunByEights(std::uint32_t* pixels, int count, std::uint32_t colour) {
  const std::uint32_t alpha = colour >> 24;
  int i = 0;
  // For a clear or solid colour i stays 0, so LayOverRun takes the whole run.
  if (alpha != 0 && alpha != 255) {
    const __m256i colours = _mm256_set1_epi32(static_cast<int>(colour));
    for (; i + 8 <= count; i += 8) {
      auto* const at = reinterpret_cast<__m256i*>(pixels + i);
      _mm256_storeu_si256(at, LayOverEight(_mm256_loadu_si256(at), colours));
    }
  }
  LayOverRun(pixels + i, count - i, colour);
}

#else

bool BlendsEightAtATime() { return false; }

void LayCoverageByEights(std::uint32_t*, const std::uint8_t*, int, const std::uint32_t*) {
  std::abort();  // no processor here blends eight at a time
}

void LayOverRunByEights(std::uint32_t*, int, std::uint32_t) {
  std::abort();  // no processor here blends eight at a time
}

void BlendWholeBlockByEights(std::uint32_t*, const std::uint8_t*, const std::uint8_t*, const std::uint32_t*) {
  std::abort();  // no processor here blends eight at a time
}

#endif

}  // namespace platform::gdiplus
