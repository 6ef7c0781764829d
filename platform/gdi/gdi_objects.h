#pragma once
// The objects behind pen, brush, bitmap and region handles. Pens and brushes never change after
// creation; bitmaps and regions are changed by the calls that own them (drawing, CombineRgn).
#include <QImage>

#include <atomic>
#include <memory>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/object_table.h"
#include "platform/gdi/region.h"

namespace platform::gdi {

class Pen : public GdiObject {
 public:
  explicit Pen(const LOGPEN& log);
  const LOGPEN& Log() const { return log_; }
  // The style that is drawn: Windows draws a styled pen wider than one unit as solid, and
  // here a pen of colour -1 draws nothing.
  int DrawnStyle() const { return drawnStyle_; }
  bool IsNull() const { return drawnStyle_ == PS_NULL; }
  int Width() const { return log_.lopnWidth.x; }

 private:
  LOGPEN log_;
  int drawnStyle_;
};

class Brush : public GdiObject {
 public:
  explicit Brush(const LOGBRUSH& log);
  // A pattern brush: the bitmap's pixels are copied, so the bitmap may be deleted afterwards.
  Brush(const QImage& pattern, bool monochrome);
  const LOGBRUSH& Log() const { return log_; }
  // A solid or hatched brush of colour -1 paints nothing, like the null brush.
  bool IsNull() const { return isNull_; }
  const QImage& Pattern() const { return pattern_; }
  bool MonochromePattern() const { return monoPattern_; }

 private:
  LOGBRUSH log_;
  bool isNull_;
  QImage pattern_;
  bool monoPattern_ = false;
};

// Colour bitmaps hold ARGB32 premultiplied pixels, always opaque; monochrome bitmaps hold one
// byte per pixel, 0 for black (bit 0) and 255 for white (bit 1).
class Bitmap : public GdiObject {
 public:
  Bitmap(QImage image, int bitsPixel);
  ~Bitmap() override;
  // Null when out of memory; black unless the caller writes every pixel itself (cleared false).
  // The pixels of a large bitmap deleted before may serve again.
  static std::shared_ptr<Bitmap> Create(int width, int height, int bitsPixel, bool cleared = true);

  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }
  int BitsPixel() const { return bitsPixel_; }
  bool IsMonochrome() const { return bitsPixel_ == 1; }
  // Bytes of one row as the bitmap-bits calls exchange them (rows padded to 16 bits).
  int WidthBytes() const { return ((image_.width() * bitsPixel_ + 15) / 16) * 2; }

  // The memory device context the bitmap is selected into, if any (one at a time).
  std::atomic<const void*> owner{nullptr};

 private:
  QImage image_;
  int bitsPixel_;
  // The pixels Create made, kept for another bitmap when they are still this one's alone.
  const uchar* made_ = nullptr;
};

class RegionObject : public GdiObject {
 public:
  explicit RegionObject(Region region) : GdiObject(OBJ_REGION), region(std::move(region)) {}
  Region region;
};

// A logical palette: its entries as they were given. Surfaces are 32-bit, so selecting or
// realising one never changes how a colour is drawn.
class Palette : public GdiObject {
 public:
  explicit Palette(std::vector<PALETTEENTRY> entries) : GdiObject(OBJ_PAL), entries_(std::move(entries)) {}
  const std::vector<PALETTEENTRY>& Entries() const { return entries_; }

 private:
  std::vector<PALETTEENTRY> entries_;
};

// Device values of colours: 32-bit pixels are opaque ARGB, monochrome pixels 0 or 255.
inline std::uint32_t ColourToPixel(COLORREF c) {
  return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF PixelToColour(std::uint32_t p) {
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}
// The nearest of black and white, as a monochrome surface shows a colour.
inline bool ColourIsLight(COLORREF c) { return GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11 >= 128 * 100; }

std::shared_ptr<Pen> StockPen(int id);
std::shared_ptr<Brush> StockBrush(int id);
// DEFAULT_PALETTE: the 20 colours every palette device reserves.
std::shared_ptr<Palette> StockPalette(int id);
// Stock objects by id (pens, brushes, fonts and the default palette); null for an unknown id.
HGDIOBJ StockObject(int id);

}  // namespace platform::gdi
