#pragma once
// FFlightFontList: the six fonts of the flight labels, one for each band of metres per pixel
// (9, 17, 33, 66, 132, 264); above 264 metres per pixel the labels go without a font.
#include "graphics/font_list.h"

class FFlightFontList : public FFontList {
 public:
  FFlightFontList();
};
