#pragma once
// The search for a line end in what a reader read ahead: every line of a long file passes here,
// and for lines of a few dozen bytes the library's memchr costs more in its call than its work.
// The same pass tells whether the line is plain ASCII, which a reader of text from outside the
// program would otherwise check in a pass of its own.
#include <cstddef>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

// The index of the first "\n" of text[0, size), or size when there is none; plain tells whether
// every byte before that index lies below 0x80. Reads nothing past size: the last sixteen bytes
// are taken in one load that overlaps those already seen.
inline std::size_t FindLineEnd(const char* text, std::size_t size, bool& plain) {
#ifdef __SSE2__
  if (size >= 16) {
    const __m128i lf = _mm_set1_epi8('\n');
    const auto load = [text](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)); };
    const auto ends = [&lf](__m128i bytes) {
      return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
    };
    const auto highs = [](__m128i bytes) { return static_cast<unsigned>(_mm_movemask_epi8(bytes)); };
    // The high bits of the bytes seen whole, and of those before the line end where it is found.
    __m128i seen = _mm_setzero_si128();
    const auto finish = [&](std::size_t at, unsigned found, unsigned high) {
      plain = (highs(seen) | (high & ((found & (0u - found)) - 1))) == 0;
      return at + static_cast<std::size_t>(__builtin_ctz(found));
    };
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16) {
      const __m128i bytes = load(at);
      if (const unsigned found = ends(bytes)) return finish(at, found, highs(bytes));
      seen = _mm_or_si128(seen, bytes);
    }
    if (at < size) {
      // Bits of the overlapping load that stand for bytes already seen are shifted out.
      const __m128i bytes = load(size - 16);
      const unsigned shift = static_cast<unsigned>(16 - (size - at));
      const unsigned found = ends(bytes) >> shift;
      const unsigned high = highs(bytes) >> shift;
      if (found) return finish(at, found, high);
      plain = (highs(seen) | high) == 0;
      return size;
    }
    plain = highs(seen) == 0;
    return size;
  }
#endif
  unsigned char high = 0;
  std::size_t at = 0;
  for (; at < size && text[at] != '\n'; ++at) high |= static_cast<unsigned char>(text[at]);
  plain = high < 0x80;
  return at;
}

}  // namespace platform
