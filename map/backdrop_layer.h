#pragma once
// FBackdropLayer: the bottom layer of every map, showing the current chart under everything
// else: the background colour, the chart's extent as sea, the chart's raster tiles and the
// vector backdrop's features, in two passes. What is drawn depends on the document's backdrop
// mode and on the quality of the drawing: a quick drawing in topographic mode shows the
// pre-rendered tiles in place of the features; photo mode shows tiles and features always.
//
// Before every prepared drawing it makes the two point symbols of the backdrop ("spot" and
// "cairn") for the scale step, which text features find among the layer's images by id.
//
// The layer belongs to the base and fixed groups. Creator flag 1 (the chart tiles window)
// leaves the chart's extent unpainted. In a window with a drawing thread, unloading a chart
// waits for this layer's lock, so no drawing reads a tile the unload frees.
#include "foundation/integer_list.h"
#include "map/backdrop_keyword_ids.h"
#include "map/oro_layer.h"

class FChart;
class FColourList;
class FDWORDList;

// The backdrop's point symbols are named by their keyword ids.
constexpr LONG kSpotSymbol = kKeywordSpot;
constexpr LONG kCairnSymbol = kKeywordCairn;

class FBackdropLayer : public ROroLayer {
 public:
  static constexpr DWORD kLeaveChartArea = 1;
  static constexpr DWORD kBackdropLayerFlags = 0x30000000;

  FBackdropLayer(ROroWindow* window, DWORD creatorFlags);
  ~FBackdropLayer() override;

  // The symbols rebuilt and every feature scaled; nothing for a quick drawing outside photo
  // mode, which shows no features.
  void Prepare(ROroContext* context) override;
  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  // The features made again from the document's current chart's backdrop.
  void BuildFeatures() override;
  // Hint 13: the features made again from the window's chart, 3; hint 21 for this layer: 3;
  // else 0.
  DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) override;
  LONG GetBackdropMode() const override;
  // Without a window only the topographic mode holds.
  BOOL IsBackdropMode(LONG mode) const override;
  FItemList* GetBackdropModes() override;
  // The entry of the mode made the current one; null (nothing changed) when the list lacks it.
  FItem* GetBackdropModeOf(LONG mode) override;

  // The layer's images emptied and the two symbols made for the context's scale step.
  void BuildSymbols(ROroContext* context);

  DWORD GetCreatorFlags() const { return creatorFlags_; }
  const FIntegerList& GetSpotSizes() const { return spotSizes_; }
  const FIntegerList& GetCairnSizes() const { return cairnSizes_; }
  // The list's entry at the step or its last entry, whichever is larger (entries beyond the
  // list read 0); times 3/2 when printing.
  static LONG SymbolSizeAt(const FIntegerList& sizes, int step, BOOL printing);
  // The layers of a symbol of the shape: one in colour A without colour B, else three in B
  // under one in A; trailing layers without colour dropped.
  static void MakeSymbolLayers(COLORREF a, COLORREF b, DWORD shape, FDWORDList& shapes, FIntegerList& insets,
                               FColourList& colours);

 private:
  void RebuildFeatures(const FChart* chart);
  void DrawTiles(ROroContext& context) const;
  void DeleteImages();

  FIntegerList spotSizes_;
  FIntegerList cairnSizes_;
  DWORD creatorFlags_;
};

// The makers of the main map's place and of its off-screen copy's (no window, features built
// from the current chart's backdrop); null when the layer cannot be allocated.
ROroLayer* MakeMasterBackdropLayer(ROroWindow* window);
ROroLayer* MakeCopyBackdropLayer();
