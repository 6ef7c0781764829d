#pragma once
// A band's whole 16-cell block laid over its 16 target pixels eight at a time, on processors
// with AVX2: half the vector work of four at a time, with the same rounding (LayOverFour's,
// eight channels wide), so the pixels are the same.
#include <cstdint>

namespace platform::gdiplus {

// Whether this processor runs BlendWholeBlockByEights.
bool BlendsEightAtATime();

// The shades of cells' 16 coverages laid over target's 16 pixels, then second's over them when
// there is one; a coverage of 0 leaves its pixel as it was. Only where BlendsEightAtATime.
void BlendWholeBlockByEights(std::uint32_t* target, const std::uint8_t* cells, const std::uint8_t* second,
                             const std::uint32_t* shades);

}  // namespace platform::gdiplus
