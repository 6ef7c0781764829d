#pragma once
// FDocument: the base of the program's documents. Views and drawings ask it for the symbol
// shapes they draw; only the map document keeps any.
#include "platform/core/types.h"
#include "platform/mfc/document.h"

class FSilhouetteSet;

class FDocument : public CDocument {
 public:
  // The framework's new-document handling: nothing to undo here, so it always succeeds.
  virtual BOOL OnNewDocument() { return TRUE; }
  // The symbol shape registered under the identifier; null for a document without shapes.
  virtual FSilhouetteSet* GetSymbolShape(LONG) const { return nullptr; }
};
