#include "graphics/colour.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/p_decimal.h"

double ColourBrightness(COLORREF colour) {
  return 0.30 * GetRValue(colour) + 0.59 * GetGValue(colour) + 0.11 * GetBValue(colour);
}

double FColour::GetBrightness() const { return ColourBrightness(GetRGB()); }

int ColourDistance(COLORREF first, COLORREF second) {
  auto difference = [](BYTE a, BYTE b) { return static_cast<BYTE>(std::abs(a - b)); };
  const COLORREF differences = RGB(difference(GetRValue(first), GetRValue(second)),
                                   difference(GetGValue(first), GetGValue(second)),
                                   difference(GetBValue(first), GetBValue(second)));
  return std::clamp(PDecimal(ColourBrightness(differences)).ToInt(), 0, 255);
}
