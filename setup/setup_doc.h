#pragma once
// FSetupDoc: the setup program's map document. Its drawing knows one backdrop mode only, the
// topographic one ("topo", 6), the mode in which the setup makes its map tiles.
#include "map/map_document.h"

class FSetupDoc : public ROroDocument {
 public:
  FSetupDoc();
  ~FSetupDoc() override = default;
};
