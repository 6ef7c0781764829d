#pragma once
// Anti-aliased coverage kept as the stretches of covered pixels along each row, with their
// coverage bytes (for platform/gdi and platform/gdiplus): laid again over a large target, only
// the covered pixels are visited.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdiplus/byte_mul.h"

namespace platform::gdi {

struct CoverageRuns {
  struct Run {
    int y;
    int x;
    int length;
    std::size_t at;  // the first coverage byte
  };

  // The covered stretches of a row of width pixels, placed at (left, y): alpha(i) is the
  // coverage of pixel i, 0 for none.
  template <class Alpha>
  void AddRow(int y, int left, int width, Alpha alpha) {
    for (int x = 0; x < width;) {
      if (alpha(x) == 0) {
        ++x;
        continue;
      }
      const int start = x;
      for (; x < width && alpha(x) != 0; ++x) cover.push_back(static_cast<std::uint8_t>(alpha(x)));
      runs.push_back(Run{y, left + start, x - start, cover.size() - static_cast<std::size_t>(x - start)});
    }
  }
  void Clear() {
    runs.clear();
    cover.clear();
  }
  std::size_t Bytes() const { return cover.size() + runs.size() * sizeof(Run); }

  std::vector<Run> runs;
  std::vector<std::uint8_t> cover;
};

// The shades of count coverage bytes laid over as many pixels, four at a time. A run shorter
// than four (most of a thin line's and a glyph's edge's are) is laid as a four too where room
// pixels and the coverage bytes up to end reach that far: past the run the shade 0 leaves a
// pixel as it was, and no test per pixel mispredicts.
inline void LayCoverage(std::uint32_t* out, const std::uint8_t* cover, int count, int room, const std::uint8_t* end,
                        const std::uint32_t* shades) {
  int x = 0;
#ifdef __SSE2__
  for (; x < count && x + 4 <= room && cover + x + 4 <= end; x += 4) {
    auto shade = [&](int i) { return x + i < count ? static_cast<int>(shades[cover[x + i]]) : 0; };
    auto* const four = reinterpret_cast<__m128i*>(out + x);
    _mm_storeu_si128(four, platform::gdiplus::LayOverFour(_mm_loadu_si128(four),
                                                          _mm_setr_epi32(shade(0), shade(1), shade(2), shade(3))));
  }
#endif
  for (; x < count; ++x) platform::gdiplus::LayOver(out[x], shades[cover[x]]);
}

// The premultiplied colour at each coverage as Qt blends it (its product with the coverage, the
// colour itself at full coverage), kept by the thread for the last few colours: a map's
// outlines and texts come in few.
const std::uint32_t* CoverageShades(std::uint32_t colour);

}  // namespace platform::gdi
