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

#ifdef __SSE2__
// LayOver of four premultiplied colours on four pixels. A channel's product and its rounding
// stay below 65,536: sixteen bits a channel suffice.
inline __m128i LayOverFour(__m128i pixels, __m128i colours) {
  const __m128i keep = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(colours, 24));
  const __m128i factor = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
  const __m128i low = _mm_set1_epi32(0x00FF00FF);
  const __m128i half = _mm_set1_epi16(0x80);
  __m128i rb = _mm_mullo_epi16(_mm_and_si128(pixels, low), factor);
  __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(pixels, 8), factor);
  rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
  ag = _mm_andnot_si128(low, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
  return _mm_add_epi32(colours, _mm_or_si128(rb, ag));
}
#endif

// LayOver for each of count pixels in a row, one colour over them all: four at a time where
// the processor can.
inline void LayOverRun(std::uint32_t* pixels, int count, std::uint32_t colour) {
  const std::uint32_t alpha = colour >> 24;
  if (alpha == 0 || count <= 0) return;
  if (alpha == 255) {
    std::fill_n(pixels, count, colour);
    return;
  }
  int i = 0;
#ifdef __SSE2__
  const __m128i colours = _mm_set1_epi32(static_cast<int>(colour));
  for (; i + 4 <= count; i += 4) {
    auto* const four = reinterpret_cast<__m128i*>(pixels + i);
    _mm_storeu_si128(four, LayOverFour(_mm_loadu_si128(four), colours));
  }
#endif
  for (; i < count; ++i) pixels[i] = colour + ByteMul(pixels[i], 255 - alpha);
}

}  // namespace platform::gdiplus
