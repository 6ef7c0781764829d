#pragma once
// FSymbolFeature: a point symbol, drawn from its image in the layer's image list or else from
// the context's symbol strip (the colour index picks the strip's colour row). FLabelFeature: a
// short text, free at a grid point or placed against a symbol, overlapping it by 3 pixels.
#include "map/oro_feature.h"
#include "platform/gdi/kept_line.h"

class FLabelCommand;

// What the symbol and label features below do, for owners that keep a symbol's and a label's
// pixels without a feature for each (a layer of tens of thousands of waypoints).
// The pixel square a symbol at the position scales to, the centre through centre; both undefined
// outside the area (unless context flag 0x20000) or without a context.
FRect ScaleSymbolSquare(ROroContext* context, const FGridPoint& position, const FGridRect& area, FPoint& centre);
// The rectangle of a label of the text placed against the symbol square; undefined without a DC
// or text. With the label's kept line, the text is laid out there as it is measured, and its
// drawing on the same thread finds it.
FRect PlaceLabelAgainst(ROroContext* context, const CString& text, const FRect& symbol,
                        platform::gdi::KeptLine* kept = nullptr);
// Whether a label of the rectangle, with its shadow's reach, meets the pixels (any, undefined).
bool LabelReaches(const FRect& rect, const FRect& pixels);
// The label's box and text in the rectangle by the context's flags (FLabelFeature::DrawLabel).
void DrawLabelBox(ROroContext* context, const FRect& rect, const CString& text, platform::gdi::KeptLine* kept);

class FSymbolFeature : public ROroFeature {
 public:
  FSymbolFeature(ROroLayer* layer, const FGridPoint& position, LONG colourIndex);
  // Drawn from the image of that id.
  static FSymbolFeature* WithSymbolId(ROroLayer* layer, const FGridPoint& position, LONG symbolId);

  // Undefined outside the grid rectangle (unless context flag 0x20000); else a square of the
  // document's symbol size at the scale step plus the symbol step shift (0 past the table),
  // doubled under graphics flag 4, centred on the pixel image of the position.
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  void DrawHighlighted(ROroContext* context) override;
  LONG GetSymbolId() const override { return symbolId_; }
  LONG GetColourIndex() const { return colourIndex_; }
  // The layer's image of the symbol id centred on the pixel position (turned by the context's
  // angle under context flag 0x100); false when there is none.
  BOOL DrawSymbolImage(ROroContext* context);

 private:
  void DrawSymbol(ROroContext* context, BOOL selected);

  LONG symbolId_ = 0;
  LONG colourIndex_ = 0;
};

class FLabelFeature : public ROroFeature {
 public:
  // A free label at a grid point.
  FLabelFeature(ROroLayer* layer, const FGridPoint& position, const CString& text);
  // A label placed against a symbol.
  FLabelFeature(ROroLayer* layer, const CString& text, FSymbolFeature* anchor);
  // Position and text from the command's label; the command is kept as the linked object.
  FLabelFeature(ROroLayer* layer, const FLabelCommand* command);
  // A copy with the source's text and anchor.
  explicit FLabelFeature(const FLabelFeature* source);

  CString GetLabelText() const override { return text_; }
  // The text, " - " and the linked item's caption.
  CString GetCaption() const override;
  FSymbolFeature* GetAnchorSymbol() const override { return anchor_; }
  // Undefined for an empty text or without a DC; against an anchor by PlaceLabel; a free
  // label needs its position in the grid rectangle (or context flag 0x20000).
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  // The text extent widened by 3 and 1 pixels, its bottom on the anchor's bottom and its left
  // 3 pixels left of the anchor's right edge; top and bottom swapped in a mapped mode.
  void PlaceLabel(ROroContext* context);
  // Nothing where the label misses the pixels (when they are defined).
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  void DrawHighlighted(ROroContext* context) override;
  // By the context's flags: 0x200 a green box with black text; 2 highlighted (a box in the fill
  // colour outlined in the second, black text without shadow); 4 a rounded box; else plain.
  // With the kept line, the text is laid out once for every redraw.
  void DrawLabel(ROroContext* context, platform::gdi::KeptLine* kept = nullptr);

 protected:
  void SetLabelText(const CString& text) {
    text_ = text;
    kept_.Clear();
  }

 private:
  // The text extent widened by 3 and 1 pixels at the origin, the text laid out in the kept line.
  FRect PaddedExtent(ROroContext* context);

  CString text_;
  FSymbolFeature* anchor_ = nullptr;
  // The text laid out by its scaling and the redraws (Draw, which runs under the layer's lock),
  // not by the selection's or the pointer's drawing.
  platform::gdi::KeptLine kept_;
};
