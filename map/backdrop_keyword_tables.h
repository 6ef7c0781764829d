#pragma once
// The vector backdrop's fixed vocabulary: the sublayer keys (kinds of map feature; an id is the
// order within its group times 65536 plus the group, so sorting by id gives the drawing order,
// and the ids are stored in backdrop files), the style keywords of the sublayer definitions, the
// import actions and the drawing models. Built in code; the map document keeps copies.
#include "foundation/item.h"
#include "foundation/item_list.h"
#include "foundation/item_set.h"
#include "map/backdrop_keyword_ids.h"

class FBackdropSublayerKeys : public FItemList {
 public:
  // The 71 keys in their fixed order, named "backdrop sublayer keys".
  FBackdropSublayerKeys();
};

class FBkdropKeywords : public FItemSet {
 public:
  // The 30 keywords, named "backdrop keywords".
  FBkdropKeywords();
};

class FImportActions : public FItemList {
 public:
  FImportActions();  // "OMIT" 3, "ALERT" 4
};

class FDrawingModels : public FItemList {
 public:
  FDrawingModels();  // "TEXTPOINT" 250, "POLYGON" 251, "POLYLINE" 252
};

// One sublayer key as an item, named through the active map document's key table (empty when
// the key, or the document, is not there).
class FBkdropSublyrItem : public FItem {
 public:
  explicit FBkdropSublyrItem(LONG key);
};
