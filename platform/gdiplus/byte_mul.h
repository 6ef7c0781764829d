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

// LayOver of a vector of premultiplied colours on as many pixels, for any vector width: a
// channel's product and its rounding stay below 65,536, so sixteen bits a channel suffice. A
// caller compiled for wider vectors gets it inlined at its own width (the vectors go by
// reference: a wide one by value would change the calling convention).
template <class Pixels>
[[gnu::always_inline]] inline void LayOverLanes(Pixels& pixels, const Pixels& colours) {
  typedef std::uint16_t Channels __attribute__((vector_size(sizeof(Pixels))));
  const Pixels keep = 255 - (colours >> 24);
  const Channels factor = reinterpret_cast<Channels>(keep | (keep << 16));
  const Pixels low = pixels * 0 + 0x00FF00FFu;
  Channels rb = reinterpret_cast<Channels>(pixels & low) * factor;
  Channels ag = (reinterpret_cast<Channels>(pixels) >> 8) * factor;
  rb = (rb + (rb >> 8) + 0x80) >> 8;
  ag = ag + (ag >> 8) + 0x80;
  pixels = colours + (reinterpret_cast<Pixels>(rb) | (reinterpret_cast<Pixels>(ag) & ~low));
}

#ifdef __SSE2__
// LayOver of four premultiplied colours on four pixels.
inline __m128i LayOverFour(__m128i pixels, __m128i colours) {
  typedef std::uint32_t Four __attribute__((vector_size(16)));
  auto four = reinterpret_cast<Four>(pixels);
  LayOverLanes(four, reinterpret_cast<Four>(colours));
  return reinterpret_cast<__m128i>(four);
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

// The shade of each pixel's coverage laid over count pixels (a coverage of 0 has the shade 0,
// which leaves its pixel as it was): four at a time where the processor can.
inline void LayCoverage(std::uint32_t* pixels, const std::uint8_t* cover, int count, const std::uint32_t* shades) {
  int i = 0;
#ifdef __SSE2__
  for (; i + 4 <= count; i += 4) {
    const __m128i colours = _mm_setr_epi32(static_cast<int>(shades[cover[i]]), static_cast<int>(shades[cover[i + 1]]),
                                           static_cast<int>(shades[cover[i + 2]]), static_cast<int>(shades[cover[i + 3]]));
    auto* const four = reinterpret_cast<__m128i*>(pixels + i);
    _mm_storeu_si128(four, LayOverFour(_mm_loadu_si128(four), colours));
  }
#endif
  for (; i < count; ++i) LayOver(pixels[i], shades[cover[i]]);
}

}  // namespace platform::gdiplus
