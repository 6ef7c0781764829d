#pragma once
// GColour: a GDI+ colour, one ARGB word (opacity 24-31, red 16-23, green 8-15, blue 0-7).
// GRect: a GDI+ integer rectangle (x, y, width, height).
#include "platform/core/types.h"
#include "platform/gdiplus/gdiplus_types.h"

class FPoint;
class FRect;

// The ARGB of a colour reference at an opacity; -1 is converted like any colour (white).
constexpr ARGB MakeARGB(COLORREF colour, BYTE opacity) {
  return static_cast<ARGB>(opacity) << 24 | static_cast<ARGB>(colour & 0xFF) << 16 | (colour & 0xFF00) |
         ((colour >> 16) & 0xFF);
}

class GColour {
 public:
  GColour() = default;
  explicit GColour(ARGB value) : argb_(value) {}
  GColour(COLORREF colour, BYTE opacity) : argb_(MakeARGB(colour, opacity)) {}

  ARGB GetValue() const;
  BYTE GetAlpha() const { return static_cast<BYTE>(argb_ >> 24); }
  BYTE GetRed() const { return static_cast<BYTE>(argb_ >> 16); }
  BYTE GetGreen() const { return static_cast<BYTE>(argb_ >> 8); }
  BYTE GetBlue() const { return static_cast<BYTE>(argb_); }

  // Black whose opacity is 255 minus this blue: a white mask pixel becomes transparent.
  GColour AlphaFromBlue() const;
  // Opaque grey whose channels are 255 minus this opacity.
  GColour GreyFromAlpha() const;
  // This opacity becomes the smoothed opacity of the 3 x 3 pixels around the position in a
  // 32-bit ARGB buffer (pixels outside the rectangle count 0); nothing changes for a null
  // buffer, an empty rectangle, a stride of 0 or less or a position outside.
  void SetAlphaFromNeighbours(const BYTE* firstScanLine, const FRect& rect, int stride, const FPoint& position);

 private:
  ARGB argb_ = 0;
};

class GRect : public GpRect {
 public:
  GRect() : GpRect{0, 0, 0, 0} {}
  // Undefined corners are not tested.
  explicit GRect(const FRect& rect);
  FRect GetFRect() const;
};
