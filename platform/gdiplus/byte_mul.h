#pragma once
// Qt's product of each byte of a 32-bit pixel with a (0..255), two channels at a time and
// rounded as its blending rounds, and its source-over built on it, so pixels blended here match
// the ones its painter blends.
#include <algorithm>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform::gdiplus {

inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
  std::uint32_t t = (x & 0xff00ffu) * a;
  t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
  x = ((x >> 8) & 0xff00ffu) * a;
  x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
  return x | t;
}

// The premultiplied colour laid over a target pixel with Qt's source-over rounding.
inline void LayOver(std::uint32_t& pixel, std::uint32_t colour) {
  const std::uint32_t alpha = colour >> 24;
  if (alpha == 255) {
    pixel = colour;
  } else if (alpha != 0) {
    pixel = colour + ByteMul(pixel, 255 - alpha);
  }
}

// LayOver for each of count pixels in a row, one colour over them all: four at a time where
// the processor can, each channel's product rounded as ByteMul rounds it.
inline void LayOverRun(std::uint32_t* pixels, int count, std::uint32_t colour) {
  const std::uint32_t alpha = colour >> 24;
  if (alpha == 0 || count <= 0) return;
  if (alpha == 255) {
    std::fill_n(pixels, count, colour);
    return;
  }
  const std::uint32_t keep = 255 - alpha;
  int i = 0;
#ifdef __SSE2__
  // A channel's product and its rounding stay below 65,536: sixteen bits a channel suffice.
  const __m128i factor = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i half = _mm_set1_epi16(0x80);
  const __m128i zero = _mm_setzero_si128();
  const __m128i source = _mm_set1_epi32(static_cast<int>(colour));
  for (; i + 4 <= count; i += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(four, zero), factor);
    __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(four, zero), factor);
    low = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(low, _mm_srli_epi16(low, 8)), half), 8);
    high = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(high, _mm_srli_epi16(high, 8)), half), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_add_epi32(source, _mm_packus_epi16(low, high)));
  }
#endif
  for (; i < count; ++i) pixels[i] = colour + ByteMul(pixels[i], keep);
}

}  // namespace platform::gdiplus
