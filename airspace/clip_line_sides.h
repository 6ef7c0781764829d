#pragma once
// FAlignments: the words of a clip line's sides, LEFT and RIGHT, with the sides' values as ids;
// a "SECTION.LEFT" reference and the XML airspace text's CLIP attribute name them so.
#include "foundation/item_list.h"

class FAlignments : public FItemList {
 public:
  FAlignments();
};
