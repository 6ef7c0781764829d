#pragma once
// The map's three font lists, fonts in the order given (not sorted by height): the 33 map fonts
// the backdrop text styles name ("backdrop fonts"; "N", "A", "B" end the names of the weight 700
// font without and with field 4, and of the weight 900 font; the "draft" font last), and the 20
// label and 20 bold fonts ("label fonts", "bold fonts") from size 60 down to 8, which layers
// search by height. "Arial" is drawn in Liberation Sans.
#include "graphics/font_list.h"

class ROroFontList : public FFontList {
 public:
  ROroFontList();
};

class FLabelFontList : public FFontList {
 public:
  FLabelFontList();
};

class FBoldFontList : public FFontList {
 public:
  FBoldFontList();
};
