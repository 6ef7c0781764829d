#pragma once
// FDocument: the base of the program's documents. It keeps colours by id for the views, lets
// any caller send an update hint through the document's own UpdateAllViews (which the flight
// document overrides to relay hints further), and gives the symbol shapes drawings ask for;
// only the map document keeps any.
#include "foundation/void_hash.h"
#include "platform/core/types.h"
#include "platform/mfc/document.h"

class FColour;
class FSilhouetteSet;

class FDocument : public CDocument {
 public:
  BOOL OnNewDocument() override { return CDocument::OnNewDocument(); }

  // Id 0 is black and cannot be stored.
  void SetColour(LONG id, COLORREF colour);
  // The stored colour, opaque; no colour (alpha 0) for an id never stored; black for id 0.
  FColour LookupColour(LONG id) const;

  // The entry point for every hint sent from outside the document: the override runs.
  void CallUpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    UpdateAllViews(sender, hint, hintObject);
  }

  // The symbol shape registered under the identifier; null for a document without shapes.
  virtual FSilhouetteSet* GetSymbolShape(LONG) const { return nullptr; }

 private:
  FVoidHash colours_;
};
