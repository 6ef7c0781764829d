// Eight pixels at a time against LayOver one pixel at a time: the same pixels for any coverage,
// any premultiplied target and any shade table, one block or two laid in a pass.
#include "platform/gdiplus/eight_pixel_blend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/gdiplus/byte_mul.h"

namespace {

using platform::gdiplus::BlendsEightAtATime;
using platform::gdiplus::BlendWholeBlockByEights;
using platform::gdiplus::LayOver;

std::uint32_t Premultiplied(std::mt19937& random) {
  const std::uint32_t alpha = random() % 256;
  auto channel = [&] { return alpha == 0 ? 0u : static_cast<std::uint32_t>(random() % (alpha + 1)); };
  return alpha << 24 | channel() << 16 | channel() << 8 | channel();
}

TEST(EightPixelBlend, LaysEachPixelAsLayOverDoes) {
  if (!BlendsEightAtATime()) GTEST_SKIP() << "this processor has no AVX2";
  std::mt19937 random(20261215);
  for (int round = 0; round < 2000; ++round) {
    std::uint32_t shades[256];
    const std::uint32_t solid = Premultiplied(random) | (round % 2 == 0 ? 0xFF000000u : 0u);
    shades[0] = 0;  // no coverage: the pixel stays
    for (int c = 1; c < 256; ++c) shades[c] = round % 3 == 0 ? Premultiplied(random) : solid;
    shades[255] = solid;
    std::uint8_t cells[16], second[16];
    for (int i = 0; i < 16; ++i) {
      // Runs of nothing and of full coverage as a track's edges and middle have them.
      const unsigned kind = random() % 4;
      cells[i] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(random());
      second[i] = (round / 2) % 4 == 0 ? 0 : static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random());
    }
    if (round % 5 == 0) std::fill(cells + 8, cells + 16, 0);
    const bool both = round % 2 == 1;
    std::uint32_t pixels[16], expected[16];
    for (int i = 0; i < 16; ++i) {
      pixels[i] = Premultiplied(random);
      expected[i] = pixels[i];
      LayOver(expected[i], shades[cells[i]]);
      if (both) LayOver(expected[i], shades[second[i]]);
    }
    BlendWholeBlockByEights(pixels, cells, both ? second : nullptr, shades);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(pixels[i], expected[i]) << "round " << round << " pixel " << i;
  }
}

// A run under one colour, clear to solid, of every length up to a few eights past the first.
TEST(EightPixelBlend, LaysARunAsLayOverDoes) {
  if (!BlendsEightAtATime()) GTEST_SKIP() << "this processor has no AVX2";
  std::mt19937 random(20261216);
  for (const std::uint32_t colour : {0x00000000u, 0x01010000u, 0x6C50305Au, 0xFE102030u, 0xFFC07090u}) {
    for (int length = 0; length <= 27; ++length) {
      std::vector<std::uint32_t> run(static_cast<std::size_t>(length)), expected;
      for (std::uint32_t& pixel : run) pixel = Premultiplied(random);
      expected = run;
      for (std::uint32_t& pixel : expected) LayOver(pixel, colour);
      platform::gdiplus::LayOverRunByEights(run.data(), length, colour);
      EXPECT_EQ(run, expected) << std::hex << colour << std::dec << " length " << length;
    }
  }
}

// Coverage of every length up to a few eights, with stretches of none (gaps between glyphs),
// four and eight at a time against one pixel at a time.
TEST(EightPixelBlend, LaysCoverageAsLayOverDoes) {
  std::mt19937 random(20261217);
  for (int round = 0; round < 200; ++round) {
    std::uint32_t shades[256];
    shades[0] = 0;
    for (int c = 1; c < 256; ++c) shades[c] = Premultiplied(random);
    const int length = round % 28;
    std::vector<std::uint8_t> cover(static_cast<std::size_t>(length));
    for (std::size_t i = 0; i < cover.size(); ++i) cover[i] = (i / 8 + round) % 3 == 0 ? 0 : static_cast<std::uint8_t>(random());
    std::vector<std::uint32_t> pixels(cover.size());
    for (std::uint32_t& pixel : pixels) pixel = Premultiplied(random);
    std::vector<std::uint32_t> expected = pixels, fours = pixels, eights = pixels;
    for (std::size_t i = 0; i < cover.size(); ++i) LayOver(expected[i], shades[cover[i]]);
    platform::gdiplus::LayCoverage(fours.data(), cover.data(), length, shades);
    EXPECT_EQ(fours, expected) << "round " << round;
    if (!BlendsEightAtATime()) continue;
    platform::gdiplus::LayCoverageByEights(eights.data(), cover.data(), length, shades);
    EXPECT_EQ(eights, expected) << "round " << round;
  }
}

}  // namespace
