#pragma once
// A band's whole 16-cell block, a run of coverage or a run of pixels under one colour, laid
// over the target eight pixels at a time, on processors with AVX2: half the vector work of four at a time, with
// the same rounding (LayOverFour's, eight channels wide), so the pixels are the same.
#include <cstdint>

namespace platform::gdiplus {

// Whether this processor runs the functions below.
bool BlendsEightAtATime();

// The shades of cells' 16 coverages laid over target's 16 pixels, then second's over them when
// there is one; a coverage of 0 leaves its pixel as it was. Only where BlendsEightAtATime.
void BlendWholeBlockByEights(std::uint32_t* target, const std::uint8_t* cells, const std::uint8_t* second,
                             const std::uint32_t* shades);

// LayCoverage's pixels, eight at a time. Only where BlendsEightAtATime.
void LayCoverageByEights(std::uint32_t* pixels, const std::uint8_t* cover, int count, const std::uint32_t* shades);

// LayOverRun's pixels, eight at a time. Only where BlendsEightAtATime.
void LayOverRunByEights(std::uint32_t* pixels, int count, std::uint32_t colour);

}  // namespace platform::gdiplus
