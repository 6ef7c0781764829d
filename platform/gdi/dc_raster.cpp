// Block transfers with raster operations (any of the 256 ternary codes), exact on the colour
// bits, with the Windows conversions between monochrome and colour surfaces.
#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gdi/canvas.h"
#include "platform/gdi/device_context.h"

namespace platform::gdi {
namespace {

// The ternary raster operation: bit i of code is the result for pattern, source and
// destination bits (i = 4 P + 2 S + D).
inline std::uint32_t Rop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  // These codes skip the bit-by-bit loop below. Results fill all 32 bits, the top byte included,
  // so callers mask them with keep and add set.
  switch (code) {
    case 0xCC:
      return s;
    case 0x88:
      return s & d;
    case 0xEE:
      return s | d;
    case 0x66:
      return s ^ d;
    case 0xBB:
      return ~s | d;
    case 0x33:
      return ~s;
    case 0x44:
      return s & ~d;
    case 0x11:
      return ~(s | d);
    case 0xC0:
      return p & s;
    case 0xF0:
      return p;
    case 0x5A:
      return p ^ d;
    case 0x55:
      return ~d;
    case 0xFA:
      return p | d;
    case 0xAA:
      return d;
    case 0x00:
      return 0;
    case 0xFF:
      return ~0u;
    // Each set bit i of the code adds the bits where P, S and D match i. For 0xB8 the set bits are
    // 3, 4, 5 and 7, which together give (S & D) | (P & ~S).
    default: {
      std::uint32_t r = 0;
      for (unsigned i = 0; i < 8; ++i) {
        if (!((code >> i) & 1)) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
      }
      return r;
    }
  }
}

// The source matters if a result with S = 0 differs from the one with S = 1, two bits higher. 0x33
// picks the S = 0 places: 0xF0 gives (0x3C ^ 0xF0) & 0x33 = 0, so no source is needed.
bool UsesSource(unsigned code) { return (((code >> 2) ^ code) & 0x33) != 0; }
// The same test for P, four bits apart: 0xCC has equal halves, so it needs no pattern.
bool UsesPattern(unsigned code) { return (((code >> 4) ^ code) & 0x0F) != 0; }
// The same test for D, one bit apart: 0xCC gives (0x66 ^ 0xCC) & 0x55 = 0, so the old pixel does
// not matter.
bool UsesDestination(unsigned code) { return (((code >> 1) ^ code) & 0x55) != 0; }

// Source pixels as destination values: colour bits for a colour destination, 0 or 255 for a
// monochrome one.
struct SourceConversion {
  bool sourceMono;
  bool destMono;
  std::uint32_t zeroBits;  // mono to colour: 0 bits take the destination's text colour
  std::uint32_t oneBits;   // ... and 1 bits its background colour
  std::uint32_t sourceBk;  // colour to mono: the source's background colour becomes 1

  // Between surfaces of one kind the value passes unchanged, top byte included. The comparison
  // with sourceBk drops the pixel's top byte, so sourceBk itself must hold 24 bits.
  std::uint32_t operator()(std::uint32_t s) const {
    if (sourceMono == destMono) return s;
    if (sourceMono) return s ? oneBits : zeroBits;
    return (s & 0x00FFFFFFu) == sourceBk ? 0xFFu : 0u;
  }
};

// Colour pixels from .. to - 1 painted where the mono mask (one byte a pixel) is black and kept
// (made opaque) where it is white, sixteen at a time where the instruction set has the
// interleaving that spreads a mask byte over its pixel, else four.
void MaskInColour(std::uint32_t* row, int from, int to, const std::uint8_t* mask, std::uint32_t paint,
                  std::uint32_t keep, std::uint32_t set) {
  // The loops below share x, each going on where the one before stopped: 23 pixels are done as 16,
  // then 4, then 3.
  int x = from;
#if defined(__SSE2__)
  const __m128i paints = _mm_set1_epi32(static_cast<int>(paint));
  const __m128i keeps = _mm_set1_epi32(static_cast<int>(keep));
  const __m128i sets = _mm_set1_epi32(static_cast<int>(set));
  // Each lane of black is all ones or all zeros, so it picks whole pixels: the paint, or the old
  // pixel masked and made opaque. Loads are unaligned because a run may start at any x.
  const auto mix = [&](std::uint32_t* at, __m128i black) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    d = _mm_or_si128(_mm_and_si128(black, paints), _mm_andnot_si128(black, _mm_or_si128(_mm_and_si128(d, keeps), sets)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), d);
  };
  for (; x + 16 <= to; x += 16) {
    const __m128i black =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + x)), _mm_setzero_si128());
    // Interleaving a vector with itself doubles each byte, and doing it again on 16-bit units
    // makes four copies, a full pixel mask. low serves pixels 0 to 7 and high pixels 8 to 15.
    const __m128i low = _mm_unpacklo_epi8(black, black);
    const __m128i high = _mm_unpackhi_epi8(black, black);
    mix(row + x, _mm_unpacklo_epi16(low, low));
    mix(row + x + 4, _mm_unpackhi_epi16(low, low));
    mix(row + x + 8, _mm_unpacklo_epi16(high, high));
    mix(row + x + 12, _mm_unpackhi_epi16(high, high));
  }
#endif
  using Bytes = std::uint8_t __attribute__((vector_size(4)));
  using Words = std::uint32_t __attribute__((vector_size(16)));
  const Words paintWords = {paint, paint, paint, paint};
  const Words keepWords = {keep, keep, keep, keep};
  const Words setWords = {set, set, set, set};
  for (; x + 4 <= to; x += 4) {
    Bytes bytes;
    std::memcpy(&bytes, mask + x, sizeof bytes);
    // The bytes are widened before the comparison, which gives all ones in each 32-bit lane whose
    // mask byte was 0.
    const Words black = reinterpret_cast<Words>(__builtin_convertvector(bytes, Words) == 0);
    Words d;
    std::memcpy(&d, row + x, sizeof d);
    d = (black & paintWords) | (~black & ((d & keepWords) | setWords));
    std::memcpy(row + x, &d, sizeof d);
  }
  for (; x < to; ++x) row[x] = mask[x] ? (row[x] & keep) | set : paint;
}

// Mixes destination pixels from .. to - 1 with the source pixels shift further on (none
// without a source row) and one pattern value; the common operations get loops of their own.
template <typename Pixel>
void MixRun(unsigned code, Pixel* row, int from, int to, const std::uint8_t* srcRow, int shift,
            const SourceConversion& convert, std::uint32_t p, std::uint32_t keep, std::uint32_t set) {
  // The loop for each kind of source is written once and takes the operation as mix. After each
  // mix, keep drops the bits that do not belong to the pixel and set makes a colour pixel opaque.
  auto run = [&](auto mix) {
    // Without a row the source counts as 0, which cannot change the result of a code that does not
    // use the source.
    if (!srcRow) {
      for (int x = from; x < to; ++x) row[x] = static_cast<Pixel>((mix(0u, row[x]) & keep) | set);
    } else if (convert.sourceMono && !convert.destMono) {
      // 0 takes the zero bits, 255 the one bits, without a branch.
      const std::uint8_t* s = srcRow + shift;
      const std::uint32_t zero = convert.zeroBits;
      const std::uint32_t flip = convert.zeroBits ^ convert.oneBits;
      for (int x = from; x < to; ++x) {
        // 0 - 1 is all ones and 0 - 0 is zero, so flip is applied whole or not at all. With zero
        // 0x0000FF and one 0xFFFFFF, flip is 0xFFFF00 and a set byte gives 0xFFFFFF.
        const std::uint32_t colour = zero ^ (flip & (0u - static_cast<std::uint32_t>(s[x] != 0)));
        row[x] = static_cast<Pixel>((mix(colour, row[x]) & keep) | set);
      }
    } else if (convert.sourceMono) {
      const std::uint8_t* s = srcRow + shift;
      for (int x = from; x < to; ++x) row[x] = static_cast<Pixel>((mix(s[x], row[x]) & keep) | set);
    } else {
      // The shift counts pixels, so it is added after the cast. This loop serves colour to colour,
      // where convert changes nothing, and colour to mono.
      const auto* s = reinterpret_cast<const std::uint32_t*>(srcRow) + shift;
      for (int x = from; x < to; ++x) row[x] = static_cast<Pixel>((mix(convert(s[x]), row[x]) & keep) | set);
    }
  };
  switch (code) {
    case 0xCC:
      run([](std::uint32_t s, std::uint32_t) { return s; });
      break;
    case 0x88:
      run([](std::uint32_t s, std::uint32_t d) { return s & d; });
      break;
    case 0x66:
      run([](std::uint32_t s, std::uint32_t d) { return s ^ d; });
      break;
    case 0xEE:
      run([](std::uint32_t s, std::uint32_t d) { return s | d; });
      break;
    // The source chooses bit by bit: D where it is 1, P where it is 0.
    case 0xB8:
      if constexpr (sizeof(Pixel) == 4) {
        // With black for 0 and white for 1 the source selects whole pixels, so it can serve as a
        // mask. Any other pair of colours would mix single bits of P and D and needs the full
        // formula.
        if (srcRow && convert.sourceMono && !convert.destMono && convert.zeroBits == 0 && convert.oneBits == keep) {
          MaskInColour(row, from, to, srcRow + shift, (p & keep) | set, keep, set);
          break;
        }
      }
      run([p](std::uint32_t s, std::uint32_t d) { return (s & d) | (~s & p); });
      break;
    default:
      run([&](std::uint32_t s, std::uint32_t d) { return Rop3(code, p, s, d); });
      break;
  }
}

}  // namespace

// There is no source to hand on, so a code that needs one makes StretchBlt return false.
bool DeviceContext::PatBlt(int x, int y, int width, int height, DWORD rop) {
  return StretchBlt(x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

bool DeviceContext::StretchBlt(int x, int y, int width, int height, DeviceContext* source, int sx, int sy, int sw,
                               int sh, DWORD rop) {
  // The ternary code is the third byte of the operation: SRCCOPY, 0x00CC0020, gives 0xCC.
  const unsigned code = (rop >> 16) & 0xFF;
  const bool needSource = UsesSource(code);
  if (needSource && !source) return false;
  const RECT dest = ToDeviceRect(RECT{x, y, x + width, y + height});
  RECT src{};
  if (needSource) {
    src = source->ToDeviceRect(RECT{sx, sy, sx + sw, sy + sh});
    // An empty source is a failure, while an empty destination below is a success with nothing to
    // draw. The source is tested first, so it decides when both are empty.
    if (src.right <= src.left || src.bottom <= src.top) return false;
  }
  if (dest.right <= dest.left || dest.bottom <= dest.top) return true;

  // The source pixels, copied when they share memory with the destination.
  QImage sourceCopy;
  const QImage* sourceImage = needSource ? source->Source() : nullptr;
  if (needSource && !sourceImage) return false;
  QImage* target = Target();
  // Equal addresses mean a blit within one bitmap. Without the copy, moving a picture down by one
  // row would read rows that the loop had already overwritten.
  if (sourceImage && target && sourceImage->constBits() == target->constBits()) {
    sourceCopy = sourceImage->copy();
    sourceImage = &sourceCopy;
  }

  return Paint([&](Canvas& canvas) {
    const bool mono = canvas.Monochrome();
    std::vector<std::uint32_t> patternStore;
    Ink pattern;
    if (UsesPattern(code)) {
      // Patterns in raster operations are opaque: hatch gaps take the background colour.
      const int mode = state_.bkMode;
      // With TRANSPARENT, BrushInk would put kSkipPixel in the gaps, and the loops below mix
      // pattern values without testing for it. The mode is put back before the early return, so a
      // missing brush leaves the DC unchanged.
      state_.bkMode = OPAQUE;
      const bool painted = BrushInk(state_.brush.get(), mono, pattern, patternStore);
      state_.bkMode = mode;
      if (!painted) return;
    }
    SourceConversion convert{};
    if (needSource) {
      convert.sourceMono = sourceImage->depth() == 8;
      convert.destMono = mono;
      // Text and background colours come from this DC, the destination, but sourceBk from the
      // source's DC. All are cut to 24 bits to match the masks in SourceConversion and MixRun.
      convert.zeroBits = ColourToPixel(state_.textColor) & 0x00FFFFFFu;
      convert.oneBits = ColourToPixel(state_.bkColor) & 0x00FFFFFFu;
      convert.sourceBk = ColourToPixel(source->State().bkColor) & 0x00FFFFFFu;
    }
    const int dw = dest.right - dest.left;
    const int dh = dest.bottom - dest.top;
    const int srcW = src.right - src.left;
    const int srcH = src.bottom - src.top;
    const bool stretched = needSource && (srcW != dw || srcH != dh);
    // A plain copy moves the whole pixel with its top byte, while the other colour mixes force
    // that byte to 0xFF.
    const bool plainCopy = needSource && code == 0xCC && !convert.sourceMono && !mono;
    const std::uint32_t keep = mono ? 0xFFu : 0x00FFFFFFu;
    const std::uint32_t set = mono ? 0u : 0xFF000000u;
    // This holds for codes 0x00 and 0xFF alone. On a colour surface they give 0xFF000000 and
    // 0xFFFFFFFF.
    const bool constant = !needSource && !UsesPattern(code) && !UsesDestination(code);
    const std::uint32_t constantPixel = (Rop3(code, 0, 0, 0) & keep) | set;
    const RECT clipBox = canvas.Clip().Box();
    const int sourceWidth = needSource ? sourceImage->width() : 0;
    const int sourceHeight = needSource ? sourceImage->height() : 0;
    const bool perPixelPattern = pattern.pattern != nullptr;
    std::size_t hint = 0;

    const int firstRow = std::max<int>(dest.top, clipBox.top);
    const int endRow = std::min<int>(dest.bottom, clipBox.bottom);
    if (constant && canvas.ClipIsRect()) {
      // One value over a rectangle (a cleared bitmap): whole rows at once are one run of memory.
      const int left = std::max<int>(dest.left, clipBox.left);
      const int right = std::min<int>(dest.right, clipBox.right);
      if (left >= right || firstRow >= endRow) return;
      // The single memset also covers any bytes between the end of one row and the start of the
      // next, so it is kept to runs that span the full width.
      if (mono && left == 0 && right == canvas.Width()) {
        std::uint8_t* const from = canvas.Row8(firstRow);
        const auto bytes = static_cast<std::size_t>(canvas.Row8(endRow - 1) + right - from);
        std::memset(from, static_cast<int>(constantPixel), bytes);
      } else {
        for (int y = firstRow; y < endRow; ++y) {
          if (mono) {
            std::memset(canvas.Row8(y) + left, static_cast<int>(constantPixel), static_cast<std::size_t>(right - left));
          } else {
            std::fill(canvas.Row32(y) + left, canvas.Row32(y) + right, constantPixel);
          }
        }
      }
      canvas.MarkDirty(left, firstRow, right, endRow);
      return;
    }
    const int prefetchLeft = std::max<int>(dest.left, clipBox.left);
    const int prefetchRight = std::min<int>(dest.right, clipBox.right);
    // The rows of a large destination come from far caches: each is asked for four rows
    // before it is mixed.
    constexpr int kRowsAhead = 4;
    // Rows are fetched ahead if their old pixels are read; a pure overwrite gains nothing from
    // them. Row32 is meant for colour surfaces, hence the test for mono.
    const bool prefetch = !mono && UsesDestination(code);
    const auto ask = [&](int row) {
      const std::uint32_t* pixels = canvas.Row32(row);
      // Sixteen pixels are 64 bytes, a common cache line, and the 1 announces a write.
      for (int x = prefetchLeft; x < prefetchRight; x += 16) __builtin_prefetch(pixels + x, 1);
    };
    // The main loop asks for row y + 4, so the first four rows must be asked for here.
    for (int y = firstRow; prefetch && y < std::min(endRow, firstRow + kRowsAhead); ++y) ask(y);
    for (int y = firstRow; y < endRow; ++y) {
      if (prefetch && y + kRowsAhead < endRow) ask(y + kRowsAhead);
      const std::uint8_t* srcRow = nullptr;
      if (needSource) {
        // Nearest row, rounded down: 2 source rows over 5 destination rows are read as 0, 0, 0, 1,
        // 1. The product is taken in 64 bits because two large int factors could overflow.
        const int ys = src.top + (stretched ? static_cast<int>((static_cast<std::int64_t>(y - dest.top) * srcH) / dh)
                                            : y - dest.top);
        // Rows outside the source bitmap leave the destination as it was.
        if (ys < 0 || ys >= sourceHeight) continue;
        srcRow = sourceImage->constScanLine(ys);
      }
      for (const Span& span : canvas.Clip().Row(y, &hint)) {
        const int x1 = std::max<int>(span.x1, dest.left);
        const int x2 = std::min<int>(span.x2, dest.right);
        if (x1 >= x2) continue;
        if (constant) {
          // Neither source, pattern nor destination decides: one value for the whole span.
          if (mono) {
            std::memset(canvas.Row8(y) + x1, static_cast<int>(constantPixel), static_cast<std::size_t>(x2 - x1));
          } else {
            std::fill(canvas.Row32(y) + x1, canvas.Row32(y) + x2, constantPixel);
          }
          canvas.MarkDirty(x1, y, x2, y + 1);
          continue;
        }
        if (plainCopy && !stretched) {
          // Whole pixels, row by row.
          const int from = std::max(x1, dest.left + (0 - src.left));
          const int to = std::min(x2, dest.left + (sourceWidth - src.left));
          if (from < to) {
            std::memcpy(canvas.Row32(y) + from,
                        reinterpret_cast<const std::uint32_t*>(srcRow) + (src.left + from - dest.left),
                        static_cast<std::size_t>(to - from) * 4);
            canvas.MarkDirty(from, y, to, y + 1);
          }
          continue;
        }
        // MixRun takes a single pattern value, so tiled patterns go to the pixel loop below, as
        // stretched blits do.
        if (!stretched && !perPixelPattern) {
          // Unstretched without a tiled pattern: the source pixels that exist, in one run.
          int from = x1;
          int to = x2;
          if (needSource) {
            from = std::max(from, dest.left - src.left);
            to = std::min(to, dest.left - src.left + sourceWidth);
          }
          if (from >= to) continue;
          const int shift = src.left - dest.left;
          const std::uint32_t p = pattern.pixel;
          if (mono) {
            MixRun(code, canvas.Row8(y), from, to, srcRow, shift, convert, p, keep, set);
          } else {
            MixRun(code, canvas.Row32(y), from, to, srcRow, shift, convert, p, keep, set);
          }
          canvas.MarkDirty(from, y, to, y + 1);
          continue;
        }
        // The written range starts inside out and grows with each pixel. If no column has a source
        // pixel, written1 stays at or above written2 and nothing is marked dirty.
        int written1 = x2;
        int written2 = x1;
        for (int x = x1; x < x2; ++x) {
          std::uint32_t s = 0;
          if (needSource) {
            const int xs =
                src.left +
                (stretched ? static_cast<int>((static_cast<std::int64_t>(x - dest.left) * srcW) / dw) : x - dest.left);
            if (xs < 0 || xs >= sourceWidth) continue;
            s = convert.sourceMono ? srcRow[xs] : reinterpret_cast<const std::uint32_t*>(srcRow)[xs];
            if (plainCopy) {
              // A colour copy takes the whole pixel.
              canvas.Row32(y)[x] = s;
              written1 = std::min(written1, x);
              written2 = std::max(written2, x + 1);
              continue;
            }
            s = convert(s);
          }
          const std::uint32_t p = perPixelPattern ? pattern.At(x, y) : pattern.pixel;
          if (mono) {
            std::uint8_t& d = canvas.Row8(y)[x];
            d = static_cast<std::uint8_t>(Rop3(code, p, s, d) & keep);
          } else {
            std::uint32_t& d = canvas.Row32(y)[x];
            d = (Rop3(code, p, s, d) & keep) | set;
          }
          written1 = std::min(written1, x);
          written2 = std::max(written2, x + 1);
        }
        if (written1 < written2) canvas.MarkDirty(written1, y, written2, y + 1);
      }
    }
  });
}

}  // namespace platform::gdi
