#pragma once
// FAirDrawingFeature: a drawing child of a NOTAM (its circle, coordinates or reference) on the
// airspace layer. A reference drawing shows the outline of the entity it refers to, and nothing
// without one.
#include "map/drawing_feature.h"

class FAirspaceEntity;

class FAirDrawingFeature : public FDrawingFeature {
 public:
  FAirDrawingFeature(ROroLayer* layer, FDrawingEntity* drawing);

  // The drawing's type (304 to 306 for a NOTAM's), 0 for another entity.
  DWORD GetDrawingType() const;
  // A reference drawing's first child's list (null without one); else the drawing's own.
  FCommandList* GetCommandList() const override;
  void DrawLines(ROroContext* context, FCommandList* commands) override;
  // A band of half-width 5 inside the outline, in the colour of the drawing's type.
  int DrawShading(ROroContext* context, const FRect& pixels) override;
  LONG GetLineWidth(ROroContext* context) const override;
  // The outline in the context's pen with GDI+ at the width; false when there is nothing.
  BOOL StrokeOutline(ROroContext* context, LONG width);
  // The entity whose commands the feature draws (a reference's first child); null without.
  const FDrawingEntity* GetShapeEntity() const;
  // The label children drawn (highlighted under context flag 2); false when there are none.
  BOOL DrawLabels(ROroContext* context);
};
