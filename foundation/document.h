#pragma once
// FDocument: the base of the program's documents. Views and drawings ask it for the symbol
// shapes they draw; only the map document keeps any.
#include "platform/core/types.h"
#include "platform/mfc/document.h"

class FSilhouetteSet;

class FDocument : public CDocument {
 public:
  // The symbol shape registered under the identifier; null for a document without shapes.
  virtual FSilhouetteSet* GetSymbolShape(LONG) const { return nullptr; }
};
