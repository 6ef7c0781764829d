#pragma once
// FGridLayer: the raster tiles of the window's chart as a grid of labelled rectangles that the
// pointer picks from: a click picks one tile, a drag picks every tile its band meets, Shift adds
// to the tiles picked before. The picked tiles are the selection; the tiles under the pointer or
// in the band are the highlight. FGridFeature: the rectangle of one tile.
#include "map/oro_feature.h"
#include "map/oro_layer.h"

class ROroTile;

class FGridFeature : public ROroFeature {
 public:
  // Named after the layer's next feature, a blank and the tile's title; the tile is not owned.
  FGridFeature(ROroLayer* layer, ROroTile* tile);

  ROroTile* GetTile() const { return tile_; }
  // The tile's grid rectangle; undefined (and reported) without tile.
  FGridRect GetBounds() const override;
  // The pixel image of the tile's rectangle when it meets the area (touching counts), else
  // undefined.
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  void DrawHighlighted(ROroContext* context) override;
  // The rectangle's edges and the title centred in it: white when bright, else silver.
  void DrawTile(ROroContext* context, BOOL bright);

 private:
  // The feature drawn when it is scaled into view and meets the pixels.
  void DrawInView(ROroContext* context, const FRect& pixels, BOOL bright);

  ROroTile* tile_;
};

class FGridLayer : public ROroLayer {
 public:
  static constexpr LONG kLayerId = 9353;

  explicit FGridLayer(ROroWindow* window);

  // One feature per tile of the chart's tile manager, in its order; none without a manager.
  void BuildTileFeatures();
  // The highlight made the selection; with extend it adds to the selection. True when the
  // selection changed.
  BOOL CommitPick(BOOL extend);
  BOOL IsPicking() const { return picking_ != 0; }

  BOOL HandlesMouseMessage(UINT message) const override;
  DWORD OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL leftDown, BOOL shiftDown) override;
  void OnPointerDown(ROroContext* context, FPoint& pixel, DWORD& keyState, BOOL shiftDown) override;
  int OnPointerUp(ROroContext* context, const FPoint& pixel, BOOL shiftDown, BOOL ctrlDown) override;
  DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) override;

 private:
  DWORD picking_ = 0;
};
