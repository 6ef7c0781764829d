/*
 * Turns a tool strip's bitmap into two recoloured looks and a mask, and paints single images from
 * them. Draw is the way in: it reads the system colours, has Make build the three bitmaps when
 * none are held or a colour differs, and clips the image's cell to the strip. The mask is and-ed
 * first and the look or-ed second, so the pixel values of both must fit each other. A null mask_
 * is what makes the next Draw build again. Draw doesn't compare strip handles, so whoever changes
 * the strip must call Forget.
 */
#include "platform/mfc/tool_strip_looks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/win/system_metrics.h"

namespace {

// The strip's own greys stand for the system's button colours.
constexpr COLORREF kToolStripFace = RGB(192, 192, 192);
constexpr COLORREF kToolStripHighlight = RGB(255, 255, 255);
constexpr COLORREF kToolStripShadow = RGB(128, 128, 128);

// An enabled image's pixel in the system's colours (a disabled image is all shadow).
COLORREF ToolImageColour(COLORREF pixel, COLORREF shadow, COLORREF highlight) {
  if (pixel == kToolStripHighlight) return highlight;
  if (pixel == kToolStripShadow) return shadow;
  return pixel;
}

// Nulls the caller's handle too, so a second call does nothing.
void DeleteBitmap(HBITMAP& bitmap) {
  if (bitmap) ::DeleteObject(bitmap);
  bitmap = nullptr;
}

}  // namespace

void ToolStripLooks::Forget() {
  DeleteBitmap(enabled_);
  DeleteBitmap(disabled_);
  DeleteBitmap(mask_);
}

bool ToolStripLooks::Make(HBITMAP strip) {
  Forget();
  BITMAP info{};
  if (!::GetObject(strip, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return false;
  const std::size_t count = static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight);
  // 32-bit rows need no padding: pixels one after another, top row first.
  std::vector<std::uint32_t> pixels(count);
  if (::GetBitmapBits(strip, static_cast<LONG>(count * sizeof(std::uint32_t)), pixels.data()) <= 0) return false;
  std::vector<std::uint32_t> enabled(count), disabled(count), mask(count);
  for (std::size_t i = 0; i < count; ++i) {
    const COLORREF colour = platform::gdi::PixelToColour(pixels[i]);
    // Or-ing black onto the button leaves it; and-ing white keeps it.
    const bool face = colour == kToolStripFace;
    // A dark grey pixel, for example, has a black mask, which clears the button there to 0, so
    // that or-ing the look leaves exactly shadow_.
    mask[i] = platform::gdi::ColourToPixel(face ? RGB(255, 255, 255) : RGB(0, 0, 0));
    enabled[i] = platform::gdi::ColourToPixel(face ? RGB(0, 0, 0) : ToolImageColour(colour, shadow_, highlight_));
    disabled[i] = platform::gdi::ColourToPixel(face ? RGB(0, 0, 0) : shadow_);
  }
  enabled_ = ::CreateBitmap(info.bmWidth, info.bmHeight, 1, 32, enabled.data());
  disabled_ = ::CreateBitmap(info.bmWidth, info.bmHeight, 1, 32, disabled.data());
  mask_ = ::CreateBitmap(info.bmWidth, info.bmHeight, 1, 32, mask.data());
  size_ = SIZE{info.bmWidth, info.bmHeight};
  // Draw tests mask_ alone, so a partly made set must not stay: with only disabled_ missing it
  // would pass as complete.
  if (enabled_ && disabled_ && mask_) return true;
  Forget();
  return false;
}

void ToolStripLooks::Draw(HDC dc, HBITMAP strip, int image, SIZE size, int x, int y, bool enabled) {
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  if (!mask_ || shadow != shadow_ || highlight != highlight_) {
    // Stored before Make, which reads both members.
    shadow_ = shadow;
    highlight_ = highlight;
    if (!Make(strip)) return;
  }
  // The part of the image's cell that lies on the strip.
  const long long cell = static_cast<long long>(image) * size.cx;
  // With cells 16 wide, image 2 starts at 32; on a strip 40 wide, right is 40 and 8 columns are
  // drawn.
  const long long left = std::max(0LL, cell);
  const long long right = std::min<long long>(size_.cx, cell + size.cx);
  const int height = std::min(size_.cy, size.cy);
  if (right <= left || height <= 0) return;
  HDC source = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(source, mask_);
  const int at = x + static_cast<int>(left - cell);
  const int width = static_cast<int>(right - left);
  ::BitBlt(dc, at, y, width, height, source, static_cast<int>(left), 0, SRCAND);
  ::SelectObject(source, enabled ? enabled_ : disabled_);
  ::BitBlt(dc, at, y, width, height, source, static_cast<int>(left), 0, SRCPAINT);
  ::SelectObject(source, old);
  ::DeleteDC(source);
}
