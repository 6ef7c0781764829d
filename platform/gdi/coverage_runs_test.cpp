#include "platform/gdi/coverage_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace platform::gdi {
namespace {

// Source over by hand, channel by channel: each target channel times the shade's missing alpha,
// divided by 255 and rounded to nearest.
std::uint32_t Over(std::uint32_t pixel, std::uint32_t shade) {
  const std::uint32_t keep = 255 - (shade >> 24);
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t channel = (pixel >> shift) & 0xFF;
    const std::uint32_t kept = (channel * keep * 2 + 255) / 510;
    out |= (((shade >> shift) & 0xFF) + kept) << shift;
  }
  return out;
}

// Runs of every length up to nine, with room and coverage bytes ending at the run or beyond it:
// each covered pixel takes its shade over it, and every pixel past the run stays as it was.
TEST(CoverageRunsTest, LaysEachRunAndNothingPastIt) {
  const std::uint32_t* shades = CoverageShades(0xFF3050A0u);
  const std::uint8_t covers[] = {255, 128, 1, 64, 200, 0, 255, 17, 90, 255, 255, 255};
  for (int count = 0; count <= 9; ++count) {
    for (const int spare : {0, 1, 3, 7}) {
      std::vector<std::uint32_t> row(24);
      for (std::size_t i = 0; i < row.size(); ++i) row[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x0A0B0C);
      const std::vector<std::uint32_t> before = row;
      LayCoverage(row.data() + 2, covers, count, count + spare, covers + count + spare, shades);
      for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        const bool covered = i >= 2 && i < 2 + count;
        const std::uint32_t expected = covered ? Over(before[i], shades[covers[i - 2]]) : before[i];
        EXPECT_EQ(row[i], expected) << "count " << count << ", spare " << spare << ", pixel " << i;
      }
    }
  }
}

}  // namespace
}  // namespace platform::gdi
