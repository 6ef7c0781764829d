#pragma once
// FTextColours: the named colours of backdrop text and symbols, named "map colours". Three
// names occur twice; a lookup finds the first, so the second entries are reached by position.
#include "foundation/item_list.h"

class FTextColours : public FItemList {
 public:
  FTextColours();
  // The colour of the first entry of the name, case ignored; -1 when none has it.
  COLORREF FindColour(const CString& name) const;
};
