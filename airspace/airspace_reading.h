#pragma once
// FAirspaceReading: what reading a file changed in the airspace, kept until the reading is taken
// or undone. An import sets the former roots aside; a merge keeps each root it replaced beside
// its replacement; the source notes are kept as they were.
#include <set>
#include <utility>
#include <vector>

#include "foundation/pointer_list.h"
#include "foundation/string_list.h"

class FDrawingEntity;

struct FAirspaceReading {
  // An import's former roots, in their order.
  FPointerList setAside;
  // The roots before the reading (a merge's; none for an import).
  std::set<const void*> before;
  // (replacement, replaced), in the order of the reading.
  std::vector<std::pair<FDrawingEntity*, FDrawingEntity*>> replaced;
  FStringList notes;
  BOOL import = FALSE;
};
