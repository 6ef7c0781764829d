/*
 * Looks a colour's 256 shades up in a small per-thread cache and computes them on a miss,
 * replacing the slots in turn.
 */
#include "platform/gdi/coverage_runs.h"

#include "platform/gdiplus/byte_mul.h"

namespace platform::gdi {

const std::uint32_t* CoverageShades(std::uint32_t colour) {
  struct Shades {
    bool made = false;
    std::uint32_t colour = 0;
    std::uint32_t at[256];
  };
  thread_local Shades kept[4];
  thread_local unsigned next = 0;
  for (Shades& shades : kept) {
    if (shades.made && shades.colour == colour) return shades.at;
  }
  // Round robin: a returned table is overwritten by the thread's fourth later miss.
  Shades& shades = kept[next++ % 4];
  shades.made = true;
  shades.colour = colour;
  for (std::uint32_t c = 0; c < 255; ++c) shades.at[c] = platform::gdiplus::ByteMul(colour, c);
  shades.at[255] = colour;
  return shades.at;
}

}  // namespace platform::gdi
