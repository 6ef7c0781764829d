#pragma once
// Dialog units: a template's positions and sizes measured in the dialog font. A horizontal unit
// is a quarter of the font's average letter width, a vertical unit an eighth of its height.
#include <string>

#include "platform/core/types.h"
#include "platform/gdi/gdi_types.h"

namespace platform {

// The base units of a dialog font in pixels: cx the average width of the 52 letters A-Z and
// a-z (rounded), cy the character height. Faces map to installed faces as fonts do (96 DPI, free faces).
SIZE DialogBaseUnits(int pointSize, const std::string& face);

// The dialog font at 96 DPI: an em of pointSize / 72 inch. The caller deletes it.
HFONT CreateDialogFont(int pointSize, const std::string& face);

// Dialog units to pixels with the given base units, rounded half away from zero.
int DialogUnitsToPixelsX(int units, SIZE base);
int DialogUnitsToPixelsY(int units, SIZE base);
RECT DialogUnitsToPixels(const RECT& units, SIZE base);

}  // namespace platform
