#pragma once
// FPanelFontList: the instruments' two fonts, large figures (2010) and small text (2011).
#include "foundation/item_list.h"

class FPanelFontList : public FItemList {
 public:
  FPanelFontList();
};
