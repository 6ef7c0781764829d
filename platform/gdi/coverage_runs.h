#pragma once
// Anti-aliased coverage kept as the stretches of covered pixels along each row, with their
// coverage bytes (for platform/gdi and platform/gdiplus): laid again over a large target, only
// the covered pixels are visited.
#include <cstddef>
#include <cstdint>
#include <vector>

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

// The premultiplied colour at each coverage as Qt blends it (its product with the coverage, the
// colour itself at full coverage), kept by the thread for the last few colours: a map's
// outlines and texts come in few.
const std::uint32_t* CoverageShades(std::uint32_t colour);

}  // namespace platform::gdi
