#pragma once
// The paragraph formats of the NOTAM briefings: a heading is a centred, boxed paragraph between
// indents of 50, kept with what follows; an item has its entity's picture in a 200 × 200 square
// at the left and its name in bold in the right indent.
#include "foundation/integer_list.h"

class FNotamHeadingStyle : public FIntegerList {
 public:
  FNotamHeadingStyle();
};

class FNotamItemStyle : public FIntegerList {
 public:
  FNotamItemStyle();
};
