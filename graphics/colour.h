#pragma once
// FColour: a colour reference (red in the low byte, then green and blue; -1 for no colour) with
// an alpha byte. Its brightness is 0.30 × red + 0.59 × green + 0.11 × blue.
#include "foundation/object.h"

constexpr COLORREF kNoColour = 0xFFFFFFFFu;

class FColour : public FObject {
 public:
  // The alpha of no colour is 0.
  FColour(COLORREF colour, BYTE alpha) : Colour(colour), Alpha(colour == kNoColour ? 0 : alpha) {}

  // Red, green and blue written as digits only, separated by commas, brackets optional
  // ("(255, 128,0)"); each rounded and cut to its low byte (300 is 44), a missing one 0,
  // opacity 255. Anything else is no colour with opacity 0; nothing is reported.
  static FColour Parse(const CString& text);

  // 0x00BBGGRR, or -1 for no colour.
  COLORREF GetRGB() const { return Colour == kNoColour ? kNoColour : Colour & 0x00FFFFFFu; }
  BYTE GetAlpha() const { return Alpha; }
  BOOL IsNone() const { return Colour == kNoColour; }
  double GetBrightness() const;

 private:
  COLORREF Colour;
  BYTE Alpha;
};

double ColourBrightness(COLORREF colour);
// The brightness of the per-channel absolute differences, rounded to 0..255.
int ColourDistance(COLORREF first, COLORREF second);
