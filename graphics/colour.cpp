/*
 * Weighs colours by brightness, measures how far two are apart and reads one from text. The
 * distance weighs the channel differences instead of subtracting two brightnesses, so colours of
 * equal brightness but different hue still count as apart.
 */
#include "graphics/colour.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/csv_list.h"
#include "foundation/decimal.h"
#include "foundation/p_decimal.h"

double ColourBrightness(COLORREF colour) {
  return 0.30 * GetRValue(colour) + 0.59 * GetGValue(colour) + 0.11 * GetBValue(colour);
}

double FColour::GetBrightness() const { return ColourBrightness(GetRGB()); }

int ColourDistance(COLORREF first, COLORREF second) {
  auto difference = [](BYTE a, BYTE b) { return static_cast<BYTE>(std::abs(a - b)); };
  // Green against blue differs by (0, 255, 255), and 0.59 × 255 + 0.11 × 255 = 178.5 is rounded to
  // 179.
  const COLORREF differences = RGB(difference(GetRValue(first), GetRValue(second)),
                                   difference(GetGValue(first), GetGValue(second)),
                                   difference(GetBValue(first), GetBValue(second)));
  return std::clamp(PDecimal(ColourBrightness(differences)).ToInt(), 0, 255);
}

FColour FColour::Parse(const CString& text) {
  const FCSVList items(text, TRUE);
  // One bad item rejects the whole text, before any channel is read.
  if (!items.IsAllDigits()) return FColour(kNoColour, 0);
  BYTE channels[3] = {};
  for (int i = 0; i < 3; ++i) {
    const double value = FDecimal::FromText(items.GetAt(i), 0, CString(), kDecimalPicture).GetValue();
    channels[i] = static_cast<BYTE>(PDecimal(value).ToInt() & 0xFF);
  }
  return FColour(RGB(channels[0], channels[1], channels[2]), 255);
}
