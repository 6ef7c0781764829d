#pragma once
// FWaypointFeature: a waypoint on the map, a symbol at its grid point with its name as a label
// against it. The feature owns both; its pixel rectangle is the union of theirs.
#include <memory>

#include "map/symbol_feature.h"

class FWaypointFeature : public ROroFeature {
 public:
  // Named after the layer, a blank and the waypoint's name (or the first 8 characters of its
  // display name when it has none).
  FWaypointFeature(ROroLayer* layer, const FWaypoint& waypoint);
  ~FWaypointFeature() override;

  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  void DrawHighlighted(ROroContext* context) override;
  BOOL MoveToPixel(ROroContext* context, const FPoint& pixel) override;
  FWaypoint GetWaypoint() const override { return waypoint_; }
  FSymbolFeature* GetSymbol() const { return symbol_.get(); }
  FLabelFeature* GetLabel() const { return label_.get(); }

 private:
  // Position from the symbol, rectangle the union of both.
  void TakeGeometry();

  FWaypoint waypoint_;
  std::unique_ptr<FSymbolFeature> symbol_;
  std::unique_ptr<FLabelFeature> label_;
};
