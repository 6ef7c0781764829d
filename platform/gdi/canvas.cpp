#include "platform/gdi/canvas.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {
namespace {

// keep: the bits a mix may change; set: bits forced on (the alpha of a copied colour).
template <class T>
void MixSpan(T* row, int x1, int x2, int y, const Ink& ink, std::uint32_t keep, std::uint32_t set) {
  if (!ink.pattern) {
    const std::uint32_t p = ink.pixel;
    switch (ink.rop2) {
      case R2_COPYPEN:
        std::fill(row + x1, row + x2, static_cast<T>((p & keep) | set));
        return;
      case R2_NOP:
        return;
      case R2_XORPEN:
        for (int x = x1; x < x2; ++x) row[x] = static_cast<T>(((row[x] ^ p) & keep) | (row[x] & ~keep));
        return;
      default:
        for (int x = x1; x < x2; ++x) {
          const std::uint32_t d = row[x];
          row[x] = static_cast<T>((MixPixels(ink.rop2, p, d) & keep) | (d & ~keep));
        }
        return;
    }
  }
  for (int x = x1; x < x2; ++x) {
    const std::uint32_t p = ink.At(x, y);
    if (p == kSkipPixel) continue;
    const std::uint32_t d = row[x];
    row[x] = static_cast<T>((MixPixels(ink.rop2, p, d) & keep) | (d & ~keep) | set);
  }
}

}  // namespace

Canvas::Canvas(QImage& image, const Region& clip)
    : bits_(image.bits()),
      stride_(image.bytesPerLine()),
      width_(image.width()),
      height_(image.height()),
      mono_(image.depth() == 8),
      clip_(clip),
      clipIsRect_(clip.IsEmpty() || clip.IsRectangle()),
      clipBox_(clip.Box()) {}

RECT Canvas::Dirty() const {
  if (dirty_.left >= dirty_.right || dirty_.top >= dirty_.bottom) return RECT{};
  return dirty_;
}

void Canvas::FillClipped(int y, int x1, int x2, const Ink& ink) {
  if (x1 >= x2) return;
  MarkDirty(x1, y, x2, y + 1);
  // Colour bits only: the alpha byte of a 32-bit surface stays opaque.
  if (mono_) {
    MixSpan(Row8(y), x1, x2, y, ink, 0xFFu, 0u);
  } else {
    MixSpan(Row32(y), x1, x2, y, ink, 0x00FFFFFFu, ink.rop2 == R2_COPYPEN ? 0xFF000000u : 0u);
  }
}

void Canvas::FillSpan(int y, int x1, int x2, const Ink& ink) {
  if (y < clipBox_.top || y >= clipBox_.bottom) return;
  if (clipIsRect_) {
    FillClipped(y, std::max<int>(x1, clipBox_.left), std::min<int>(x2, clipBox_.right), ink);
    return;
  }
  for (const Span& s : clip_.Row(y, &rowHint_)) {
    if (s.x1 >= x2) break;
    FillClipped(y, std::max(x1, s.x1), std::min(x2, s.x2), ink);
  }
}

void Canvas::FillRows(int top, int bottom, int x1, int x2, const Ink& ink) {
  if (!clipIsRect_ || ink.pattern || ink.rop2 != R2_COPYPEN) {
    for (int y = top; y < bottom; ++y) FillSpan(y, x1, x2, ink);
    return;
  }
  // A plain colour copied within a rectangle makes every row alike: the first is mixed, the
  // others are copies of it, a map-sized fill costing a row of pixel work.
  const int left = std::max<int>(x1, clipBox_.left);
  const int right = std::min<int>(x2, clipBox_.right);
  const int from = std::max<int>(top, clipBox_.top);
  const int to = std::min<int>(bottom, clipBox_.bottom);
  if (left >= right || from >= to) return;
  FillClipped(from, left, right, ink);
  const std::size_t pixelBytes = mono_ ? 1 : 4;
  const std::uint8_t* first = Row8(from) + static_cast<std::size_t>(left) * pixelBytes;
  const std::size_t bytes = static_cast<std::size_t>(right - left) * pixelBytes;
  for (int y = from + 1; y < to; ++y) std::memcpy(Row8(y) + static_cast<std::size_t>(left) * pixelBytes, first, bytes);
  MarkDirty(left, from, right, to);
}

void Canvas::FillRegion(const Region& region, const Ink& ink) {
  // Shapes are mostly made within the clip's box already: a rectangular clip then takes them whole.
  const RECT box = region.Box();
  if (clipIsRect_ && box.left >= clipBox_.left && box.top >= clipBox_.top && box.right <= clipBox_.right &&
      box.bottom <= clipBox_.bottom) {
    for (const RECT& r : region.Rects()) {
      for (int y = r.top; y < r.bottom; ++y) FillClipped(y, r.left, r.right, ink);
    }
    return;
  }
  // Else row by row, the spans the region's row and the clip's have in common, without making
  // their intersection.
  std::size_t regionHint = 0;
  std::size_t clipHint = 0;
  const int bottom = std::min<int>(box.bottom, clipBox_.bottom);
  for (int y = std::max<int>(box.top, clipBox_.top); y < bottom; ++y) {
    const std::span<const Span> own = region.Row(y, &regionHint);
    if (own.empty()) continue;
    if (clipIsRect_) {
      for (const Span& s : own) {
        FillClipped(y, std::max<int>(s.x1, clipBox_.left), std::min<int>(s.x2, clipBox_.right), ink);
      }
      continue;
    }
    const std::span<const Span> clip = clip_.Row(y, &clipHint);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < own.size() && j < clip.size()) {
      FillClipped(y, std::max(own[i].x1, clip[j].x1), std::min(own[i].x2, clip[j].x2), ink);
      if (own[i].x2 < clip[j].x2) {
        ++i;
      } else {
        ++j;
      }
    }
  }
}

void Canvas::Plot(int x, int y, std::uint32_t pixel, int rop2) {
  if (x < clipBox_.left || x >= clipBox_.right || y < clipBox_.top || y >= clipBox_.bottom) return;
  if (!clipIsRect_) {
    // Lines visit neighbouring rows: the row hint keeps the lookup short.
    bool inside = false;
    for (const Span& s : clip_.Row(y, &rowHint_)) {
      if (x < s.x1) break;
      if (x < s.x2) {
        inside = true;
        break;
      }
    }
    if (!inside) return;
  }
  MarkDirty(x, y, x + 1, y + 1);
  if (mono_) {
    std::uint8_t& d = Row8(y)[x];
    d = static_cast<std::uint8_t>(MixPixels(rop2, pixel, d) & 0xFFu);
  } else {
    std::uint32_t& d = Row32(y)[x];
    d = (MixPixels(rop2, pixel, d) & 0x00FFFFFFu) | (d & 0xFF000000u) | (rop2 == R2_COPYPEN ? 0xFF000000u : 0u);
  }
}

std::uint32_t Canvas::Read(int x, int y) const {
  const std::uint8_t* row = bits_ + static_cast<std::ptrdiff_t>(y) * stride_;
  if (mono_) return row[x];
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace platform::gdi
