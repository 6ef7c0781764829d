#pragma once
// ROroDocument: the map document. So far its layer table: one flags item per map layer (id,
// name, flags), filled once by the application's document. Flag 1 marks a hidden layer, 2 a
// layer that never becomes the active one, 4 a layer whose presentation the print options copy.
// Its command names are the keywords of the drawing-command type codes, for traces and reports.
// Placed texts are sized from its map scales (the scale steps), its label heights (one per
// step) and its label fonts. Its symbol shapes are the silhouette sets that marks and symbols
// are drawn from, found by identifier.
#include <memory>
#include <vector>

#include "foundation/integer_list.h"
#include "foundation/item_list.h"
#include "foundation/item_set.h"
#include "geo/scale_list.h"
#include "foundation/document.h"

class FFlagsItem;
class FSilhouetteSet;

class ROroDocument : public FDocument {
 public:
  static constexpr DWORD kLayerHidden = 1;
  static constexpr DWORD kLayerNeverActive = 2;
  static constexpr DWORD kLayerPrintable = 4;

  ROroDocument();
  ~ROroDocument() override;

  FItemSet& GetLayerFlags() { return layerFlags_; }
  // Copies (id and name) of the layers whose flags hold every bit of the value, in order.
  FItemList GetLayersWithFlags(DWORD flags) const;
  FFlagsItem* FindLayer(LONG id) const;
  // Flag 1 of the layer; false for an id no layer has.
  BOOL IsLayerHidden(LONG id) const;

  // Builds the document's tables afresh for a new document; true when they are built.
  BOOL OnNewDocument();
  const FItemList& GetCommandNames() const { return commandNames_; }
  const FScaleList& GetMapScales() const { return mapScales_; }
  const FIntegerList& GetLabelHeights() const { return labelHeights_; }
  // Empty until the fonts are made; the set owns its fonts.
  FItemSet& GetLabelFonts() { return labelFonts_; }
  const FItemSet& GetLabelFonts() const { return labelFonts_; }

  // The first shape of the list with the identifier; null when none has it.
  FSilhouetteSet* GetSymbolShape(LONG id) const override;
  // Appended to the list, which owns it from then on; ignored for null.
  void AddSymbolShape(FSilhouetteSet* shape);
  // The sets drawn by kind and reduced from bitmaps, built afresh (GDI+ must be started).
  void BuildSymbolShapes();

 protected:
  FItemSet layerFlags_;
  FItemList commandNames_;
  FScaleList mapScales_;
  FIntegerList labelHeights_;
  FItemSet labelFonts_;
  std::vector<std::unique_ptr<FSilhouetteSet>> symbolShapes_;
};

// The map document the application shows; null when there is none.
ROroDocument* GetActiveMapDocument();
