#pragma once
// ROroPages: the page layouts of printed briefing maps, as items (id, name): 3 "single page",
// 4 "two page", 5 "750,000:1", 6 "1,000,000:1".
#include "foundation/item_list.h"

class ROroPages : public FItemList {
 public:
  ROroPages();
};
