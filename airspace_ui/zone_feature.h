#pragma once
// FZoneFeature: an airspace zone's boundary on the airspace layer. It draws the zone's outer
// and inner lines in the layer's passes, and when selected a band along the inside of the
// outline. A hidden zone, or one the normal drawing skips, is neither drawn nor hit.
#include "map/drawing_feature.h"

class FAirspaceEntity;

class FZoneFeature : public FDrawingFeature {
 public:
  FZoneFeature(ROroLayer* layer, FDrawingEntity* entity);

  // The zone's airspace entity; null for another kind of entity.
  FAirspaceEntity* GetAirspaceEntity() const;
  // The entity's effective airspace type; 0 without an airspace entity.
  DWORD GetEffectiveType() const;

  // The pixel rectangle of the zone's bounds, when they meet the area; its centre the position.
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  // -1 for a hidden zone.
  LONG HitDistance(const FPoint& pixel) const override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  // The outline (an airway's drawing's) with the context's pen, for the shading masks.
  void DrawMask(ROroContext* context);
  // The selection band inside the outline; 1 when drawn.
  int DrawShading(ROroContext* context, const FRect& pixels) override;
  BOOL IsHidden() const override;
  // The band's width: the margin width of the scale step's row (half as much again for an
  // output rendering without hatching), at most a sixth of the smaller side of the zone's pixel
  // rectangle (a twelfth when hatching; an axis is not limited); 1 without a context.
  LONG GetLineWidth(ROroContext* context) const override;
  static LONG SelectionBandWidth(ROroContext* context, const FRect& pixels, BOOL unlimited);
};
