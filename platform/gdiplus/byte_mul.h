#pragma once
// Qt's product of each byte of a 32-bit pixel with a (0..255), two channels at a time and
// rounded as its blending rounds, and its source-over built on it, so pixels blended here match
// the ones its painter blends.
#include <cstdint>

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

}  // namespace platform::gdiplus
