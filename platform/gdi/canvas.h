#pragma once
// Writes pixels into a device surface under a clip region, mixing them with what is there by a
// pen mix mode (R2_*). Surfaces are 32-bit opaque images or monochrome images of one byte per
// pixel (0 or 255); mixing works on the colour bits, so an XOR drawn twice restores the image
// exactly.
#include <QImage>

#include <algorithm>
#include <cstdint>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/region.h"

namespace platform::gdi {

// A pattern entry that paints nothing (the gaps of a transparent hatch).
inline constexpr std::uint32_t kSkipPixel = 0x01000000;

// What a span is painted with: one device pixel value, or a pattern tiled from a device origin.
struct Ink {
  int rop2 = R2_COPYPEN;
  std::uint32_t pixel = 0;
  const std::uint32_t* pattern = nullptr;
  int patternWidth = 0;
  int patternHeight = 0;
  int originX = 0;
  int originY = 0;

  std::uint32_t At(int x, int y) const {
    if (!pattern) return pixel;
    int px = (x - originX) % patternWidth;
    int py = (y - originY) % patternHeight;
    if (px < 0) px += patternWidth;
    if (py < 0) py += patternHeight;
    return pattern[py * patternWidth + px];
  }
};

// The pen mix of Windows: R2_* codes less one are the truth table of (pen, destination).
inline std::uint32_t MixPixels(int rop2, std::uint32_t p, std::uint32_t d) {
  switch (rop2) {
    case R2_COPYPEN:
      return p;
    case R2_XORPEN:
      return p ^ d;
    case R2_NOTXORPEN:
      return ~(p ^ d);
    case R2_NOP:
      return d;
    case R2_NOT:
      return ~d;
    default: {
      const unsigned t = static_cast<unsigned>(rop2 - 1) & 0xF;
      std::uint32_t r = 0;
      if (t & 1) r |= ~p & ~d;
      if (t & 2) r |= ~p & d;
      if (t & 4) r |= p & ~d;
      if (t & 8) r |= p & d;
      return r;
    }
  }
}

class Canvas {
 public:
  // clip is in device pixels and already lies within the image.
  Canvas(QImage& image, const Region& clip);

  bool Monochrome() const { return mono_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const Region& Clip() const { return clip_; }
  // Whether every pixel of the clip's box lies in the clip.
  bool ClipIsRect() const { return clipIsRect_; }

  void FillSpan(int y, int x1, int x2, const Ink& ink);
  // The span on each row from top to bottom.
  void FillRows(int top, int bottom, int x1, int x2, const Ink& ink);
  void FillRegion(const Region& region, const Ink& ink);
  void Plot(int x, int y, std::uint32_t pixel, int rop2);
  // The device value at a pixel inside the image.
  std::uint32_t Read(int x, int y) const;
  // Writes a row of device values (already mixed) to pixels x .. x + count - 1, unclipped.
  std::uint32_t* Row32(int y) {
    return reinterpret_cast<std::uint32_t*>(bits_ + static_cast<std::ptrdiff_t>(y) * stride_);
  }
  std::uint8_t* Row8(int y) { return bits_ + static_cast<std::ptrdiff_t>(y) * stride_; }
  void MarkDirty(int left, int top, int right, int bottom) {
    dirty_.left = std::min<LONG>(dirty_.left, left);
    dirty_.top = std::min<LONG>(dirty_.top, top);
    dirty_.right = std::max<LONG>(dirty_.right, right);
    dirty_.bottom = std::max<LONG>(dirty_.bottom, bottom);
  }

  // The box of everything painted so far, (0, 0, 0, 0) when nothing was.
  RECT Dirty() const;

 private:
  void FillClipped(int y, int x1, int x2, const Ink& ink);

  std::uint8_t* bits_;
  std::ptrdiff_t stride_;
  int width_;
  int height_;
  bool mono_;
  const Region& clip_;
  bool clipIsRect_;
  RECT clipBox_;
  std::size_t rowHint_ = 0;
  RECT dirty_{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
};

}  // namespace platform::gdi
