#pragma once
// FColour: the program's colour value, a colour reference (red in bits 0-7, green 8-15, blue
// 16-23; -1 for no colour) with an opacity byte (255 opaque). The channel readers use the three
// low bytes only, so no colour reads as white; Blend and ScaleByRatio give palette-relative
// references (0x02 in the top byte).
//
// Packed form, as colour lists keep it: opacity in bits 24-31 over the 24-bit RGB value; no
// colour packs as 0x00FFFFFF, and an entry with a top byte of 0 reads as no colour.
//
// Brightness weighs red 0.30, green 0.59, blue 0.11. Real channel values become bytes by
// rounding half away from zero and keeping the low 8 bits.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FULarge;

constexpr COLORREF kNoColour = 0xFFFFFFFFu;
constexpr DWORD kPackedNoColour = 0x00FFFFFFu;

// -1 when the entry's opacity byte is 0, else its low 24 bits.
inline COLORREF RGBOfPacked(DWORD packed) { return (packed >> 24) == 0 ? kNoColour : packed & 0x00FFFFFFu; }

class FColour {
 public:
  // No colour.
  FColour() = default;
  // The opacity of no colour is 0.
  FColour(COLORREF colour, BYTE opacity) : colour_(colour), opacity_(colour == kNoColour ? 0 : opacity) {}
  // Opaque; each channel rounded to a byte.
  FColour(double red, double green, double blue);
  // The opaque grey (level, level, level).
  explicit FColour(BYTE grey) : FColour(RGB(grey, grey, grey), 255) {}

  // Red, green and blue written as digits only, separated by commas, brackets optional
  // ("(255, 128,0)"); each cut to its low byte (300 is 44), a missing one 0, opacity 255.
  // Anything else is no colour; nothing is reported.
  static FColour Parse(const CString& text);
  // "(r,g,b)" bracketed, else "r,g,b"; "null" for no colour.
  CString Format(BOOL brackets) const;

  BOOL IsNone() const { return colour_ == kNoColour; }
  // -1 for no colour, else the three low bytes.
  COLORREF GetRGB() const { return IsNone() ? kNoColour : colour_ & 0x00FFFFFFu; }
  DWORD GetPacked() const;
  BYTE GetAlpha() const { return opacity_; }
  BYTE GetRed() const { return GetRValue(colour_); }
  BYTE GetGreen() const { return GetGValue(colour_); }
  BYTE GetBlue() const { return GetBValue(colour_); }
  // The channel ÷ 255.
  float GetRedFraction() const { return static_cast<float>(GetRed() / 255.0); }
  float GetGreenFraction() const { return static_cast<float>(GetGreen() / 255.0); }
  float GetBlueFraction() const { return static_cast<float>(GetBlue() / 255.0); }

  double GetLuminance() const;
  // The luminance rounded.
  BYTE GetBrightness() const;
  int GetChannelSum() const { return GetRed() + GetGreen() + GetBlue(); }
  BOOL IsGrey() const { return GetRed() == GetGreen() && GetGreen() == GetBlue(); }
  // The other colour's channel sum is smaller.
  BOOL IsBrighterThan(COLORREF other) const;
  // The opaque colour of the channels' absolute differences.
  FColour Difference(const FColour& other) const;

  // 0 no colour, 1 grey; 5, 7, 3 when red, green, blue alone is the smallest channel; 2 green =
  // blue < red; 4 red = blue < green; 6 red = green < blue.
  int GetHueClass() const;
  // RGB with the smallest channel or channels set to 0.
  COLORREF Saturate() const;
  // RGB of the same hue at the target brightness; -1 for no colour.
  COLORREF VaryBrightness(BYTE target) const;
  // Pins one channel at the value and spreads the rest of the target brightness over the two
  // others in their ratio; -1 when it cannot be done.
  COLORREF FixRed(BYTE value, BYTE target) const;
  COLORREF FixGreen(BYTE value, BYTE target) const;
  COLORREF FixBlue(BYTE value, BYTE target) const;
  // Each channel mixed with percent of the other's (no colour takes part as white); -1 and a
  // logic report for a percentage outside 0..100.
  COLORREF Blend(COLORREF other, int percent) const;
  // Each channel × numerator ÷ denominator channel, rounded and limited to -128..127.
  COLORREF ScaleByRatio(COLORREF numerator, COLORREF denominator) const;
  // Channels above the level moved away from it by the ratio (at most 255); -1 for no colour.
  COLORREF StretchAbove(BYTE level, const FULarge& ratio) const;

 private:
  COLORREF FixChannel(int pinned, BYTE value, BYTE target) const;

  COLORREF colour_ = kNoColour;
  BYTE opacity_ = 0;
};

// The brightness of the channels' absolute differences (0..255): the distance of colours.
int ColourDistance(COLORREF first, COLORREF second);
